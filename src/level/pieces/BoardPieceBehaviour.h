#pragma once

#include <glm/vec3.hpp>

#include "presentation/ViewBehaviour.h"

// What the views of the board's fixed pieces share: they take their place from
// the entity when linked and go back to the pool of their object's name when the
// entity is flagged destroyed.
class BoardPieceBehaviour : public ViewBehaviour {
  public:
    // Unlinks the object and returns it to the pool of its name.
    void OnDestroyed(GameEntity& entity) override;

  protected:
    // Puts the object at the entity's Position.
    void Place(const GameEntity& entity);
    // Turns the object to Euler angles in degrees.
    void Orient(const glm::vec3& angleInEuler);
};
