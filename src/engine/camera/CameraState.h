#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Lens.h"

namespace engine {

// A camera pose and lens: what a virtual camera asks for and what the live camera shows.
struct CameraState {
    glm::vec3 position{0.0F};
    glm::quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
    Lens lens;

    // The state a fraction t (0..1) of the way from a to b; the projection kind
    // switches to b's halfway.
    static CameraState Blend(const CameraState& a, const CameraState& b, float t);
};

}  // namespace engine
