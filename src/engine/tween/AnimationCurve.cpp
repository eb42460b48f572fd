/*
 * Sorts the keys once on construction, so that Evaluate can find the two keys around a time by
 * binary search and blend their values and slopes.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order; between other keys they make a jump,
    // and at that exact time the last of them gives the value.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut() {
    return AnimationCurve({{0.0F, 0.0F, 0.0F, 0.0F}, {1.0F, 1.0F, 0.0F, 0.0F}});
}

AnimationCurve AnimationCurve::Linear() {
    return AnimationCurve({{0.0F, 0.0F, 1.0F, 1.0F}, {1.0F, 1.0F, 1.0F, 1.0F}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0F;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // Relies on the returns above: with time strictly between the first and last key, both right
    // and right - 1 exist.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *right;
    const Keyframe& a = *(right - 1);
    const float span = b.time - a.time;
    if (span <= 0.0F) {
        return b.value;
    }
    // Hermite basis with tangents given as slopes per unit of time, hence the span factor.
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0F * s3 - 3.0F * s2 + 1.0F;
    const float h10 = s3 - 2.0F * s2 + s;
    const float h01 = -2.0F * s3 + 3.0F * s2;
    const float h11 = s3 - s2;
    // EaseInOut at 0.25: only the h01 term is non-zero, giving 0.15625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
