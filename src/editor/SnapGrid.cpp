/*
 * Rounds positions, angles and scales to multiples of a step while snapping is on.
 */
#include "editor/SnapGrid.h"

#include <algorithm>
#include <cmath>

namespace {

float Nearest(float value, float step) {
    // With a step of 0.25, 0.37 gives 0.25 and 0.38 gives 0.5.
    return std::round(value / step) * step;
}

}  // namespace

void SnapGrid::step(float value) {
    // The lower limit keeps Nearest from dividing by zero.
    step_ = std::max(value, 0.01F);
}

glm::vec3 SnapGrid::Point(glm::vec3 point) const {
    if (!enabled_) {
        return point;
    }
    return {Nearest(point.x, step_), point.y, Nearest(point.z, step_)};
}

float SnapGrid::Angle(float degrees) const {
    return enabled_ ? Nearest(degrees, angleStep_) : degrees;
}

float SnapGrid::Scale(float value) const {
    return enabled_ ? Nearest(value, ScaleStep) : value;
}
