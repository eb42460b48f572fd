/*
 * Requests one store checkpoint per batch of level ends, however many entities it holds. The
 * filter tests the flags again, so an entity that has lost both by then does not count. The events
 * are only read here, not flagged destroyed.
 */
#include "services/LevelEndCheckpointSystem.h"

#include "engine/services/IKeyValueStore.h"
#include "generated/Contexts.h"

LevelEndCheckpointSystem::LevelEndCheckpointSystem(Contexts& contexts, engine::IKeyValueStore& store)
    : ReactiveSystem(contexts.analytics().CreateCollector(
          AnalyticsMatcher::AnyOf(AnalyticsMatcher::LevelFinished(), AnalyticsMatcher::LevelFailed()))),
      store_(store) {}

bool LevelEndCheckpointSystem::Filter(AnalyticsEntity& entity) {
    return entity.isLevelFinished() || entity.isLevelFailed();
}

void LevelEndCheckpointSystem::Execute(std::vector<AnalyticsEntity*>& entities) {
    // Two level events in one frame still need one checkpoint.
    if (!entities.empty()) {
        store_.Checkpoint();
    }
}
