#pragma once

#include <span>
#include <vector>

#include "engine/tween/Keyframe.h"

namespace engine {

// A curve through keyframes, cubic Hermite between neighbours (using the left
// key's out-tangent and the right key's in-tangent), flat outside the keys.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A curve from (0, 0) to (1, 1) with zero tangents: a smooth step.
    static AnimationCurve EaseInOut();
    static AnimationCurve Linear();

    std::span<const Keyframe> keys() const { return keys_; }
    // 0 for a curve without keys.
    float Evaluate(float time) const;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
