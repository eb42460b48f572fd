/*
 * Keeps the size at 1x1 or more, so aspect() cannot divide by zero.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

void Screen::Resize(int width, int height, float dpi) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    dpi_ = std::max(dpi, 0.0f);
}

}  // namespace engine
