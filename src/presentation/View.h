#pragma once

#include <glm/vec3.hpp>

#include "presentation/ViewBehaviour.h"

// The generic view: follows the entity's Position and Rotation (Euler degrees).
// Views of other kinds derive from it to add what they show.
class View : public ViewBehaviour, public IPositionListener, public IRotationListener {
  public:
    // Binds to the entity, registers for Position, Rotation and Destroyed, and places
    // the object from the entity's current Position and Rotation (those it has).
    void Link(GameEntity& entity) override;
    void OnPosition(GameEntity& entity, const glm::vec3& value) override;
    void OnRotation(GameEntity& entity, const glm::vec3& angleInEuler) override;
    // Unlinks, drops every destroyed listener the entity still has, and returns the
    // object to the pool of its asset name.
    void OnDestroyed(GameEntity& entity) override;

  protected:
    // Binds and registers as Position and Rotation listener.
    void BindAndFollow(GameEntity& entity);
    // Places and turns the object from the entity's current components.
    void PlaceFrom(const GameEntity& entity);
    void StopListening(GameEntity& entity) override;
};
