#pragma once

#include <vector>

#include "ecs/framework/ReactiveSystem.h"
#include "generated/Contexts.h"

// Releases the views of a Game entity that loses its View while it lives on: calls
// each of its destroyed listeners once. Destroyed entities are not its business;
// their views go back through the Destroyed event. Per-frame pipeline, right after
// AddViewSystem.
class RemoveViewSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit RemoveViewSystem(Contexts& contexts);

  protected:
    // The entity lost (not merely replaced) its View and still has destroyed listeners.
    [[nodiscard]] bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    // A copy, since a listener changes the entity's list as it answers.
    std::vector<IGameDestroyedListener*> listenerBuffer_;
};
