#pragma once

// One keyframe of an easing curve over normalised time: the curve passes through
// (Time, Value) with the given slopes on either side.
struct CurveKey {
    float Time = 0.0F;
    float Value = 0.0F;
    float InTangent = 0.0F;
    float OutTangent = 0.0F;
};
