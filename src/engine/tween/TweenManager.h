#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Time;

// Starts, steps and stops tweens. Each tween has a target (the object it animates,
// by address) so a target's tweens can be found and stopped together. A tween counts
// time from the frame after the one it was made in; tweens step in the order they
// were made, and completion callbacks run in that order too.
class TweenManager {
  public:
    // Tweens made ready up front: up to this many live at once never allocate. A
    // level's busiest moments (a chain of pops growing in, every fragment of a few
    // shattered walls shrinking, the coins of a level end flying) stay well below.
    // Past it the pool grows.
    static constexpr std::size_t kPreparedTweens = 128;

    explicit TweenManager(const Time& time);
    // Room for this many live tweens at once (never less than kPreparedTweens).
    void Reserve(std::size_t live);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Any value of up to four floats reached through the target's own accessors (a
    // rotation as a quaternion w, x, y, z), filed under target. The targets' tween
    // helpers (TransformTweens, RectTransformTweens, ColourTweens) are made of this.
    Tween& Value(const void* target, Tween::Kind kind, Tween::Getter getter, Tween::Setter setter,
                 glm::vec4 to, float duration);
    // Any float reached through a getter and a setter, filed under target.
    Tween& Float(const void* target, std::function<float()> getter, std::function<void(float)> setter,
                 float to, float duration);
    // A float driven from a fixed start value, whatever the value holds when it begins.
    Tween& Float(const void* target, std::function<void(float)> setter, float from, float to, float duration);

    // Any live tween (delayed ones included) on the target.
    bool IsTweening(const void* target) const;
    // Whether the tween of this handle is still live.
    bool IsPlaying(TweenHandle handle) const;
    // Stops the target's tweens where they stand, without completion; returns how many.
    int Kill(const void* target);
    // Stops one tween where it stands, without completion; false if it was not live.
    bool Kill(TweenHandle handle);
    std::size_t liveCount() const;

    // One frame step with this frame's scaled delta time. An exception from a setter or
    // a completion callback is reported on stderr and ends that tween only.
    void Update();

  private:
    void Retire(Tween& tween);
    void AddPooledTween();

    const Time& time_;
    // Tweens are pooled and never freed while the manager lives, so handles stay safe.
    std::vector<std::unique_ptr<Tween>> pool_;
    std::vector<Tween*> spare_;
    // Live tweens in the order they were made.
    std::vector<Tween*> live_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
