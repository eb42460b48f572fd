/*
 * Looks up the layout for each changed LevelNumber in the level set and replaces LevelConfig with
 * it.
 */
#include "level/AdjustLevelSystem.h"

#include "generated/Contexts.h"

AdjustLevelSystem::AdjustLevelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.data().CreateCollector(DataMatcher::LevelNumber())), _contexts(contexts) {}

bool AdjustLevelSystem::Filter(DataEntity& entity) {
    return entity.hasLevelNumber();
}

void AdjustLevelSystem::Execute(std::vector<DataEntity*>& entities) {
    ConfigContext& config = _contexts.config();
    const ILevelSetConfig& level_set = *config.levelSetConfig().value;
    for (DataEntity* entity : entities) {
        // Stores an address, not a copy, so the level set must keep its configs alive.
        config.ReplaceLevelConfig(&level_set.GetLevelConfig(entity->levelNumber().Number));
    }
}
