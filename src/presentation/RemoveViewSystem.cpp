#include "presentation/RemoveViewSystem.h"

RemoveViewSystem::RemoveViewSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::View(), ecs::GroupEvent::Removed)) {}

bool RemoveViewSystem::Filter(GameEntity& entity) {
    return !entity.hasView() && entity.hasGameDestroyedListener();
}

void RemoveViewSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        listenerBuffer_ = entity->gameDestroyedListener().value;
        for (IGameDestroyedListener* listener : listenerBuffer_) {
            listener->OnDestroyed(*entity);
        }
    }
}
