/*
 * Keeps an object's transform in step with its entity. Link registers for later changes and then
 * copies the values already there, because those were set before this view was listening.
 */
#include "presentation/View.h"

#include "engine/scene/EulerAngles.h"
#include "engine/scene/Transform.h"
#include "generated/GameEntity.h"

void View::Link(GameEntity& entity) {
    BindAndFollow(entity);
    PlaceFrom(entity);
}

void View::OnPosition(GameEntity& /*entity*/, const glm::vec3& value) {
    transform().position(value);
}

void View::OnRotation(GameEntity& /*entity*/, const glm::vec3& angleInEuler) {
    transform().rotation(engine::EulerAngles::ToQuaternion(angleInEuler));
}

void View::OnDestroyed(GameEntity& entity) {
    Unbind(entity);
    // This takes away the whole component, other listeners included, so a caller going through the
    // listeners needs its own copy of the list.
    if (entity.hasGameDestroyedListener()) {
        entity.RemoveGameDestroyedListener();
    }
    // The object's own name is the asset name it was made for, even if the entity's
    // Asset was replaced since.
    ReturnObject();
}

void View::BindAndFollow(GameEntity& entity) {
    Bind(entity);
    entity.AddPositionListener(this);
    entity.AddRotationListener(this);
}

void View::PlaceFrom(const GameEntity& entity) {
    // A component the entity lacks leaves that part of the transform as it stands.
    if (entity.hasPosition()) {
        transform().position(entity.position().Value);
    }
    if (entity.hasRotation()) {
        transform().rotation(engine::EulerAngles::ToQuaternion(entity.rotation().AngleInEuler));
    }
}

// Extends the base's clean-up with the two registrations made in BindAndFollow, skipping a
// listener component the entity no longer has.
void View::StopListening(GameEntity& entity) {
    ViewBehaviour::StopListening(entity);
    if (entity.hasPositionListener()) {
        entity.RemovePositionListener(this);
    }
    if (entity.hasRotationListener()) {
        entity.RemoveRotationListener(this);
    }
}
