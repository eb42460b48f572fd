#pragma once

#include "engine/tween/Ease.h"

namespace engine {

// Ease functions over normalised time: 0 gives 0, 1 gives 1.
class Easing {
  public:
    // t is clamped to 0..1.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
