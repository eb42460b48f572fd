#pragma once

#include <vector>

#include "ecs/framework/ReactiveSystem.h"

class Contexts;
class HapticEntity;

namespace engine {
class IHaptics;
}  // namespace engine

// Plays haptic requests at most once per window: a request that finds the window
// free plays (when vibration is on) and opens a new 0.2 s window; one that finds
// it running is dropped. Every request is flagged destroyed either way.
class PlayHapticSystem final : public ecs::ReactiveSystem<HapticEntity> {
  public:
    // Seconds after a played (or silenced) request during which others are dropped.
    static constexpr float RateLimit = 0.2F;

    PlayHapticSystem(Contexts& contexts, engine::IHaptics& haptics);

  protected:
    [[nodiscard]] bool Filter(HapticEntity& entity) override;
    void Execute(std::vector<HapticEntity*>& entities) override;

  private:
    Contexts& _contexts;
    engine::IHaptics& haptics_;
};
