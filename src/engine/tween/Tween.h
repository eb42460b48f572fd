#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class AnimationCurve;

// One running animation of a value of a target, made by TweenManager. Configure it
// right after creation through the chained setters; the start value is read when
// the delay has run out, so a tween queued behind another starts where that one ends.
class Tween {
  public:
    // Values travel as four floats; rotations as a quaternion (w, x, y, z) slerped.
    enum class Kind { Vector, Rotation };
    // Kept inside the tween, so starting one from the pool does not allocate; room
    // for a captured std::function and a little more. Completion callbacks too.
    static constexpr std::size_t kAccessorCapacity = 48;
    using Getter = InplaceFunction<glm::vec4(), kAccessorCapacity>;
    using Setter = InplaceFunction<void(const glm::vec4&), kAccessorCapacity>;
    using Callback = InplaceFunction<void(), kAccessorCapacity>;
    // The ease a tween gets when none is set.
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    Tween& SetEase(Ease ease);
    // The curve maps normalised time to progress and must outlive the tween.
    Tween& SetEase(const AnimationCurve& curve);
    // Seconds of scaled time before the tween begins (once, not per loop).
    Tween& SetDelay(float seconds);
    // loops: cycles to play (1 = once), -1 for endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once after the last cycle; never for a killed or endless tween.
    Tween& OnComplete(Callback callback);

    TweenHandle handle() { return {this, serial_}; }
    const void* target() const { return target_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }

  private:
    friend class TweenManager;

    // Progress 0..1 (or beyond, for curves that overshoot) at time t of a cycle.
    float Progress(float t) const;
    glm::vec4 ValueAt(float progress) const;
    // Advances by dt seconds; true when the last cycle just ended.
    bool Advance(double dt);

    const void* target_ = nullptr;
    Kind kind_ = Kind::Vector;
    Getter get_;
    Setter set_;
    Callback onComplete_;
    const AnimationCurve* curve_ = nullptr;
    glm::vec4 from_{0.0F};
    glm::vec4 to_{0.0F};
    double elapsed_ = 0.0;
    double delayLeft_ = 0.0;
    std::uint64_t serial_ = 0;
    float duration_ = 0.0F;
    float delay_ = 0.0F;
    int loops_ = 1;
    int bornFrame_ = 0;
    Ease ease_ = kDefaultEase;
    LoopType loopType_ = LoopType::Restart;
    bool started_ = false;
    bool alive_ = false;
};

}  // namespace engine
