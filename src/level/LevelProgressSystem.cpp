/*
 * Advances the stored progress once for each finished-level event in the batch, writing the
 * registry first and then copying its new number into the data context.
 */
#include "level/LevelProgressSystem.h"

#include "config/GameFormulas.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"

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
        // Failed, started and restarted events wake this system too and pass the filter, so they
        // are dropped here.
        if (!entity->isLevelFinished()) {
            continue;
        }
        Registry::RemoveOneRandomLevel();
        Registry::LevelNo(GameFormulas::OneMore(Registry::LevelNo()));
        _contexts.data().ReplaceLevelNumber(Registry::LevelNo());
    }
}
