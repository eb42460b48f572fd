#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "presentation/ViewBehaviour.h"

class Contexts;

namespace engine {
class Collider;
class MeshRenderer;
class TrailRenderer;
}  // namespace engine

// The view of a ball: follows its Position, coloured by its Ball index, with a
// trail. The ball's collider only keys the ball in the collider index: no query
// looks at the ball layer, so it stays out of the physics world and costs the
// queries nothing.
class BallBehaviour final : public ViewBehaviour, public IPositionListener {
  public:
    // The renderers live on this object or its children; the trail colours come from
    // the game configuration of contexts.
    BallBehaviour(engine::MeshRenderer& meshRenderer, engine::TrailRenderer& trail,
                  std::unique_ptr<engine::Collider> collider, Contexts& contexts);
    ~BallBehaviour() override;

    // Binds, registers for Position and Destroyed, takes place, scale and colours
    // from the entity and gives it this view's collider.
    void Link(GameEntity& entity) override;
    void OnPosition(GameEntity& entity, const glm::vec3& value) override;
    // Unlinks and returns the object to the pool of its name.
    void OnDestroyed(GameEntity& entity) override;

    // The name under which renderers find BallMaterials[index % 6] of the game
    // configuration (which always holds six); a negative index wraps round.
    [[nodiscard]] static const std::string& BallMaterialName(std::int32_t index);

    [[nodiscard]] engine::MeshRenderer& meshRenderer() const { return meshRenderer_; }
    [[nodiscard]] engine::TrailRenderer& trail() const { return trail_; }
    [[nodiscard]] engine::Collider& collider() const { return *collider_; }

  protected:
    void StopListening(GameEntity& entity) override;

  private:
    engine::MeshRenderer& meshRenderer_;
    engine::TrailRenderer& trail_;
    std::unique_ptr<engine::Collider> collider_;
    Contexts& contexts_;
};
