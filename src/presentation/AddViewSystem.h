#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ecs/framework/ReactiveSystem.h"
#include "generated/Contexts.h"

class IView;
class PoolController;

namespace engine {
class Scene;
class Transform;
}  // namespace engine

// Gives every Game entity that gains an Asset (and has no View yet) a pooled view
// object under the "Views" parent, linked to it. Per-frame pipeline, after the
// gameplay systems and before the event systems.
class AddViewSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    // Makes the "Views" object in scene; the view objects come from pools.
    AddViewSystem(Contexts& contexts, engine::Scene& scene, PoolController& pools);

    // Takes an object for the entity's asset name, puts it under "Views" and links its
    // view to the entity. Throws std::out_of_range for an asset without template and
    // std::logic_error for a template without view behaviour (the object is pooled again).
    IView& InstantiateView(GameEntity& entity);

    // Makes objects of the asset under "Views" until its pool has made `count`, and
    // keeps them pooled: made while loading, so that building a board makes none.
    void MakeAhead(const std::string& asset, std::size_t count);

    [[nodiscard]] engine::Transform& parent() const { return *parent_; }

  protected:
    [[nodiscard]] bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    PoolController& pools_;
    engine::Transform* parent_;
};
