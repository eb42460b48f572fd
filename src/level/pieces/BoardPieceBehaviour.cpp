/*
 * Gives board pieces their shared placing, turning and return to the pool.
 */
#include "level/pieces/BoardPieceBehaviour.h"

#include "engine/scene/EulerAngles.h"
#include "engine/scene/Transform.h"
#include "generated/GameEntity.h"

void BoardPieceBehaviour::OnDestroyed(GameEntity& entity) {
    // Unbinding comes first, so the object enters the pool with no tie to the old entity.
    Unbind(entity);
    ReturnObject();
}

void BoardPieceBehaviour::Place(const GameEntity& entity) {
    transform().position(entity.position().Value);
}

void BoardPieceBehaviour::Orient(const glm::vec3& angleInEuler) {
    transform().rotation(engine::EulerAngles::ToQuaternion(angleInEuler));
}
