/*
 * Adds speed times frame time to each live fan's stored heading, so the rotation component itself
 * holds the running state between frames.
 */
#include "simulation/FanRotationSystem.h"

#include "engine/time/Time.h"
#include "generated/Contexts.h"

FanRotationSystem::FanRotationSystem(Contexts& contexts, const engine::Time& time)
    : _group(
          contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Fan()).NoneOf(GameMatcher::Destroyed()))),
      time_(time) {}

void FanRotationSystem::Execute() {
    const float dt = time_.deltaTime();
    _group.GetEntities(_entities);
    for (GameEntity* fan : _entities) {
        // A fan built without a rotation or a speed starts from 0 and stands still.
        const float heading = fan->hasRotation() ? fan->rotation().AngleInEuler.y : 0.0F;
        const float speed = fan->hasFanSpeed() ? fan->fanSpeed().Speed : 0.0F;
        // The heading is not wrapped and grows with the spin; from 10 at speed 90, a 0.02 frame
        // gives 11.8. A standing fan is rewritten too.
        fan->ReplaceRotation(glm::vec3(0.0F, heading + speed * dt, 0.0F));
    }
}
