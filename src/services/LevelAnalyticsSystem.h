#pragma once

#include <vector>

#include "ecs/framework/ReactiveSystem.h"

class AnalyticsEntity;
class Contexts;

namespace engine {
class Analytics;
}  // namespace engine

// Reports each level event to the analytics service and flags it destroyed:
// LevelStarted with Registry::LevelNo, LevelFinished as completed, LevelFailed with
// the reason "ball_count" and the collected fraction of the ball target, kept
// within 0.01..0.99 (0.99 when the target is 0 or less: there was nothing left to
// collect). LevelRestarted sends nothing.
class LevelAnalyticsSystem final : public ecs::ReactiveSystem<AnalyticsEntity> {
  public:
    static constexpr float MinFraction = 0.01F;
    static constexpr float MaxFraction = 0.99F;

    LevelAnalyticsSystem(Contexts& contexts, engine::Analytics& analytics);

    // got / target clamped to MinFraction..MaxFraction; MaxFraction for a target <= 0.
    [[nodiscard]] static float FailedFraction(std::int32_t got, std::int32_t target);

  protected:
    [[nodiscard]] bool Filter(AnalyticsEntity& entity) override;
    void Execute(std::vector<AnalyticsEntity*>& entities) override;

  private:
    Contexts& _contexts;
    engine::Analytics& analytics_;
};
