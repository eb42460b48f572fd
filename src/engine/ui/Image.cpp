/*
 * Pins out-of-range fill amounts to the nearer end: 1.5 becomes 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::fillAmount(float value) {
    fillAmount_ = std::clamp(value, 0.0F, 1.0F);
}

}  // namespace engine
