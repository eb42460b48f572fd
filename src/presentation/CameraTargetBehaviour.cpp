/*
 * Creates the camera target's own entity and moves this object's transform to each position
 * reported for it.
 */
#include "presentation/CameraTargetBehaviour.h"

#include "engine/scene/Transform.h"
#include "generated/Contexts.h"

void CameraTargetBehaviour::OnCreate() {
    GameEntity& entity = *contexts_.game().CreateEntity();
    entity_ = &entity;
    entity.AddPositionListener(this);
    entity.AddPosition(glm::vec3(0.0F));
    entity.AddView(this);
    entity.isCameraTarget(true);
}

// Empty because OnCreate already stores the entity and registers this view on it.
void CameraTargetBehaviour::Link(GameEntity& /*entity*/) {}

void CameraTargetBehaviour::OnPosition(GameEntity& /*entity*/, const glm::vec3& value) {
    transform().position(value);
}
