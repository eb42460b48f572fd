/*
 * Drains analytics events in batches: a level event wakes the collector, the filter passes it on,
 * and Execute picks one service call per entity. The branches are exclusive, with failure tested
 * before finish and start. A failure is measured when the batch runs, from the collected count and
 * the registry's ball level at that moment.
 */
#include "services/LevelAnalyticsSystem.h"

#include <algorithm>

#include "config/GameFormulas.h"
#include "engine/services/Analytics.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"

LevelAnalyticsSystem::LevelAnalyticsSystem(Contexts& contexts, engine::Analytics& analytics)
    : ReactiveSystem(contexts.analytics().CreateCollector(
          AnalyticsMatcher::AnyOf(AnalyticsMatcher::LevelFailed(), AnalyticsMatcher::LevelFinished(),
                                  AnalyticsMatcher::LevelStarted(), AnalyticsMatcher::LevelRestarted()))),
      _contexts(contexts),
      analytics_(analytics) {}

float LevelAnalyticsSystem::FailedFraction(std::int32_t got, std::int32_t target) {
    // A level without a target was done before it began; dividing by it would send inf or NaN.
    if (target <= 0) {
        return MaxFraction;
    }
    // Both counts become floats first, since integer division would give 0 for a partial result.
    // 30 of 40 gives 0.75, 0 of 40 is raised to 0.01, and 40 of 40 is lowered to 0.99.
    const float fraction = static_cast<float>(got) / static_cast<float>(target);
    return std::clamp(fraction, MinFraction, MaxFraction);
}

bool LevelAnalyticsSystem::Filter(AnalyticsEntity& /*entity*/) {
    return true;
}

void LevelAnalyticsSystem::Execute(std::vector<AnalyticsEntity*>& entities) {
    engine::Analytics& service = analytics_;
    for (AnalyticsEntity* entity : entities) {
        if (entity->isLevelFailed()) {
            const IGameConfig& config = *_contexts.config().gameConfig().value;
            const std::int32_t target =
                GameFormulas::TargetBallCount(GameFormulas::BallCount(config, Registry::BallCountLevel()));
            const std::int32_t got = _contexts.data().collectedBallCount().Value;
            service.LevelFailed("ball_count", FailedFraction(got, target));
        } else if (entity->isLevelFinished()) {
            service.LevelCompleted();
        } else if (entity->isLevelStarted()) {
            service.LevelStarted(Registry::LevelNo());
        }
        // Outside the branches, so a restart, which matches none of them, is used up too.
        entity->isDestroyed(true);
    }
}
