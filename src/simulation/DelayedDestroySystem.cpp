/*
 * Takes the fixed step off each remaining time and stores it before testing for expiry. With 0.05
 * left and a 0.02 step, the third run reaches -0.01 and flags the entity, which the group then
 * excludes.
 */
#include "simulation/DelayedDestroySystem.h"

#include "engine/time/Time.h"
#include "generated/Contexts.h"

DelayedDestroySystem::DelayedDestroySystem(Contexts& contexts, const engine::Time& time)
    : _group(contexts.game().GetGroup(
          GameMatcher::AllOf(GameMatcher::DelayedDestroy()).NoneOf(GameMatcher::Destroyed()))),
      time_(time) {}

void DelayedDestroySystem::Execute() {
    const float dt = time_.fixedDeltaTime();
    _group.GetEntities(_entities);
    for (GameEntity* entity : _entities) {
        const float left = entity->delayedDestroy().Time - dt;
        entity->ReplaceDelayedDestroy(left);
        if (left <= 0.0F) {
            entity->isDestroyed(true);
        }
    }
}
