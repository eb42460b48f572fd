/*
 * Names the progress shapes that Easing::Evaluate chooses between in its switch.
 */
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack
};

}  // namespace engine
