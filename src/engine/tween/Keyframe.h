#pragma once

namespace engine {

// A point of an AnimationCurve with the slopes on its two sides.
struct Keyframe {
    float time = 0.0F;
    float value = 0.0F;
    float inTangent = 0.0F;
    float outTangent = 0.0F;

    bool operator==(const Keyframe&) const = default;
};

}  // namespace engine
