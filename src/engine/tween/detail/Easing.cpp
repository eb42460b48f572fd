/*
 * Maps an ease and a normalised time to progress by running the matching tweeny curve from 0 to 1,
 * the form Tween scales between its start and end values.
 */
#include "engine/tween/detail/Easing.h"

#include <algorithm>

#include <tweeny/easing.h>

namespace engine {

float Easing::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0F, 1.0F);
    using easing = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return easing::sinusoidalIn.run(t, 0.0F, 1.0F);
        case Ease::OutSine:
            return easing::sinusoidalOut.run(t, 0.0F, 1.0F);
        case Ease::InOutSine:
            return easing::sinusoidalInOut.run(t, 0.0F, 1.0F);
        case Ease::InQuad:
            return easing::quadraticIn.run(t, 0.0F, 1.0F);
        case Ease::OutQuad:
            return easing::quadraticOut.run(t, 0.0F, 1.0F);
        case Ease::InOutQuad:
            return easing::quadraticInOut.run(t, 0.0F, 1.0F);
        case Ease::InCubic:
            return easing::cubicIn.run(t, 0.0F, 1.0F);
        case Ease::OutCubic:
            return easing::cubicOut.run(t, 0.0F, 1.0F);
        case Ease::InOutCubic:
            return easing::cubicInOut.run(t, 0.0F, 1.0F);
        // Rises past 1 before settling there, so a tween using it briefly goes beyond its target
        // value.
        case Ease::OutBack:
            return easing::backOut.run(t, 0.0F, 1.0F);
    }
    // Reached only when the value matches no case; progress is then linear in the clamped time.
    return t;
}

}  // namespace engine
