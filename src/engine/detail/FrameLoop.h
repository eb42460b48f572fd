#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/detail/FramePhase.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Owns the clocks, the scene, the routines and the tweens, and runs one frame:
// fixed steps (scaled time accumulated, fixedDeltaTime each, at most
// kMaxFixedStepsPerFrame), per-frame hooks and callbacks, routines, tweens, late
// hooks and callbacks, then frees destroyed objects. Input sampling before and
// rendering after belong to the caller. A callback that throws is reported on
// stderr as one line; the rest of the frame goes on.
class FrameLoop {
  public:
    using CallbackId = std::uint64_t;
    // Time beyond this many fixed steps in one frame is dropped, so a stall does not
    // snowball into ever longer frames.
    static constexpr int kMaxFixedStepsPerFrame = 8;

    FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    Time& time() { return time_; }
    Scene& scene() { return scene_; }
    RoutineRunner& routines() { return routines_; }
    TweenManager& tweens() { return tweens_; }

    // Runs after the scene's hooks of that phase, in the order added; name labels its errors.
    CallbackId AddCallback(FramePhase phase, std::string name, std::function<void()> callback);
    // Unknown ids are ignored; safe from inside a callback.
    void RemoveCallback(CallbackId id);

    // One frame of dt seconds of real time (negative counts as 0).
    void RunFrame(float dt);
    // Fixed steps the last frame ran.
    int lastFixedSteps() const { return lastFixedSteps_; }

  private:
    struct Callback {
        CallbackId id = 0;
        std::string name;
        std::function<void()> function;
        bool removed = false;
    };

    void RunCallbacks(FramePhase phase);

    Time time_;
    // Before the scene, so hooks run while the scene is torn down still find them.
    TweenManager tweens_{time_};
    RoutineRunner routines_{time_};
    Scene scene_{time_};
    // Deques: a callback may add callbacks, and the one running must stay where it is.
    std::array<std::deque<Callback>, 3> callbacks_;
    double accumulator_ = 0.0;
    CallbackId nextCallbackId_ = 1;
    int lastFixedSteps_ = 0;
};

}  // namespace engine
