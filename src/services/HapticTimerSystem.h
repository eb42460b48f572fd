#pragma once

#include "ecs/framework/Systems.h"

class Contexts;

// Counts the haptic rate-limit window down by the frame's scaled time, in place
// (no change event); it may end slightly below 0.
class HapticTimerSystem final : public ecs::IExecuteSystem {
  public:
    explicit HapticTimerSystem(Contexts& contexts);

    void Execute() override;

  private:
    Contexts& _contexts;
};
