#pragma once

#include "engine/tween/Ease.h"

namespace engine {

// Ease functions over normalised time: 0 gives 0, 1 gives 1.
class Easing {
  public:
    // The ease a tween gets when none is set.
    static constexpr Ease kDefault = Ease::OutQuad;

    // t is clamped to 0..1.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
