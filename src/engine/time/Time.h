#pragma once

namespace engine {

// The clocks of the frame loop. Scaled values follow timeScale; unscaled ones
// follow the real frame durations. During a fixed step, deltaTime() answers
// fixedDeltaTime() so fixed-step code can use it as well.
class Time {
  public:
    static constexpr float kDefaultFixedDeltaTime = 0.02F;

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // Must be positive.
    void fixedDeltaTime(float seconds);
    // Seconds of scaled time since the start, up to the current frame (or fixed step).
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float timeScale() const { return timeScale_; }
    // 0 pauses scaled time; negative values are refused (clamped to 0).
    void timeScale(float value);
    // Frames begun so far; the first frame is number 1 while it runs.
    int frameCount() const { return frameCount_; }
    // Frames per second the window run aims for; 0 or less = as fast as possible.
    int targetFrameRate() const { return targetFrameRate_; }
    void targetFrameRate(int value) { targetFrameRate_ = value; }

    // Driven by the frame loop: starts a frame of this real duration (seconds, >= 0).
    void BeginFrame(float unscaled_dt);
    // Driven by the frame loop: enters or leaves a fixed step.
    void BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }

  private:
    float deltaTime_ = 0.0F;
    float unscaledDeltaTime_ = 0.0F;
    float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    float timeScale_ = 1.0F;
    // Doubles so long sessions keep sub-millisecond resolution.
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    int frameCount_ = 0;
    int targetFrameRate_ = 60;
    bool inFixedStep_ = false;
};

}  // namespace engine
