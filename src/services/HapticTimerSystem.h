#pragma once

#include "ecs/framework/Systems.h"

class Contexts;

namespace engine {
class Time;
}  // namespace engine

// Counts the haptic rate-limit window down by the frame's scaled time, in place
// (no change event); it may end slightly below 0.
class HapticTimerSystem final : public ecs::IExecuteSystem {
  public:
    HapticTimerSystem(Contexts& contexts, const engine::Time& time);

    void Execute() override;

  private:
    Contexts& _contexts;
    const engine::Time& time_;
};
