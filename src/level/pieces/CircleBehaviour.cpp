/*
 * Sizes the ring once, at linking, from the entity's range: a range of 1.5 gives a scale of 3.
 */
#include "level/pieces/CircleBehaviour.h"

#include "engine/scene/Transform.h"
#include "generated/GameEntity.h"

CircleBehaviour::CircleBehaviour(engine::Transform& circle) : circle_(circle) {}

void CircleBehaviour::Link(GameEntity& entity) {
    Bind(entity);
    Place(entity);
    circle_.localScale(glm::vec3(2.0F * entity.circleRange().Value));
}
