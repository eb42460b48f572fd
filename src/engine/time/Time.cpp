/*
 * Moves the clocks forward: BeginFrame advances the real and scaled totals, BeginFixedStep only
 * the fixed one, which ignores timeScale.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/platform/Contract.h"

namespace engine {

void Time::fixedDeltaTime(float seconds) {
    PC_ASSERT(seconds > 0.0F, "a fixed step must last some time");
    fixedDeltaTime_ = seconds;
}

void Time::timeScale(float value) {
    timeScale_ = std::max(value, 0.0F);
}

void Time::BeginFrame(float unscaled_dt) {
    unscaled_dt = std::max(unscaled_dt, 0.0F);
    ++frameCount_;
    unscaledDeltaTime_ = unscaled_dt;
    // At scale 0.5 a 0.016 s frame adds 0.008 s to time_ but 0.016 s to unscaledTime_.
    deltaTime_ = unscaled_dt * timeScale_;
    unscaledTime_ += unscaled_dt;
    time_ += deltaTime_;
}

void Time::BeginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime_;
}

}  // namespace engine
