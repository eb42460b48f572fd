/*
 * Gathers entities whose View was removed and calls their destroyed listeners, working from a copy
 * of each list.
 */
#include "presentation/RemoveViewSystem.h"

RemoveViewSystem::RemoveViewSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::View(), ecs::GroupEvent::Removed)) {}

bool RemoveViewSystem::Filter(GameEntity& entity) {
    // Tests the entity's present state, as a View may have been added again after the removal was
    // collected.
    return !entity.hasView() && entity.hasGameDestroyedListener();
}

void RemoveViewSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        const auto& listeners = entity->gameDestroyedListener().value;
        listenerBuffer_.assign(listeners.begin(), listeners.end());
        for (IGameDestroyedListener* listener : listenerBuffer_) {
            listener->OnDestroyed(*entity);
        }
    }
}
