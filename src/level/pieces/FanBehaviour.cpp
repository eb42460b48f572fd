/*
 * Poses a fan from its entity and then follows its rotation alone; the scale is read once, at
 * linking.
 */
#include "level/pieces/FanBehaviour.h"

#include "engine/scene/Transform.h"
#include "generated/GameEntity.h"

void FanBehaviour::Link(GameEntity& entity) {
    Bind(entity);
    entity.AddRotationListener(this);
    Place(entity);
    // OnRotation takes the same path, so the first pose and later turns agree.
    Orient(entity.rotation().AngleInEuler);
    transform().localScale(entity.scale().Value);
}

void FanBehaviour::OnRotation(GameEntity& /*entity*/, const glm::vec3& angleInEuler) {
    Orient(angleInEuler);
}

void FanBehaviour::StopListening(GameEntity& entity) {
    BoardPieceBehaviour::StopListening(entity);
    if (entity.hasRotationListener()) {
        entity.RemoveRotationListener(this);
    }
}
