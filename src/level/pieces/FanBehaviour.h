#pragma once

#include <glm/vec3.hpp>

#include "level/pieces/BoardPieceBehaviour.h"

// The view of a fan: placed and sized from its entity and turned as its Rotation
// changes. A fan has no collider; balls pass over it.
class FanBehaviour final : public BoardPieceBehaviour, public IRotationListener {
  public:
    // Binds, registers for Rotation and Destroyed, takes place, orientation and
    // scale from the entity.
    void Link(GameEntity& entity) override;
    void OnRotation(GameEntity& entity, const glm::vec3& angleInEuler) override;

  protected:
    void StopListening(GameEntity& entity) override;
};
