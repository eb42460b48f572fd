#include "simulation/DelayedDestroySystem.h"

#include "engine/Engine.h"
#include "generated/Contexts.h"

DelayedDestroySystem::DelayedDestroySystem(Contexts& contexts)
    : _group(contexts.game().GetGroup(
          GameMatcher::AllOf(GameMatcher::DelayedDestroy()).NoneOf(GameMatcher::Destroyed()))) {}

void DelayedDestroySystem::Execute() {
    const float dt = engine::Engine::Current().time().fixedDeltaTime();
    _group.GetEntities(_entities);
    for (GameEntity* entity : _entities) {
        const float left = entity->delayedDestroy().Time - dt;
        entity->ReplaceDelayedDestroy(left);
        if (left <= 0.0F) {
            entity->isDestroyed(true);
        }
    }
}
