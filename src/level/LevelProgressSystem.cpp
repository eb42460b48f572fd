/*
 * Moves the stored level on when a LevelFinished event arrives and copies the result into the data
 * context; several such events in one batch each count.
 */
#include "level/LevelProgressSystem.h"

#include <limits>

#include "generated/Contexts.h"
#include "persistence/Registry.h"

// Failed, started and restarted levels are collected too, but Execute passes over them.
LevelProgressSystem::LevelProgressSystem(Contexts& contexts)
    : ReactiveSystem(contexts.analytics().CreateCollector(
          AnalyticsMatcher::AnyOf(AnalyticsMatcher::LevelFailed(), AnalyticsMatcher::LevelFinished(),
                                  AnalyticsMatcher::LevelStarted(), AnalyticsMatcher::LevelRestarted()))),
      _contexts(contexts) {}

bool LevelProgressSystem::Filter(AnalyticsEntity& /*entity*/) {
    return true;
}

void LevelProgressSystem::Execute(std::vector<AnalyticsEntity*>& entities) {
    for (AnalyticsEntity* entity : entities) {
        if (!entity->isLevelFinished()) {
            continue;
        }
        Registry::RemoveOneRandomLevel();
        const std::int32_t level_no = Registry::LevelNo();
        // At the limit the number stays put instead of overflowing, and LevelNumber is still
        // replaced.
        if (level_no < std::numeric_limits<std::int32_t>::max()) {
            Registry::LevelNo(level_no + 1);
        }
        _contexts.data().ReplaceLevelNumber(Registry::LevelNo());
    }
}
