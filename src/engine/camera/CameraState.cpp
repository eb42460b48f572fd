/*
 * Mixes two camera states field by field, for blending from one shot to another.
 */
#include "engine/camera/CameraState.h"

#include <glm/common.hpp>

namespace engine {

CameraState CameraState::Blend(const CameraState& a, const CameraState& b, float t) {
    CameraState blended;
    blended.position = glm::mix(a.position, b.position, t);
    // Spherical interpolation keeps the rotation at unit length and turns at an even rate.
    blended.rotation = glm::slerp(a.rotation, b.rotation, t);
    blended.lens.fieldOfView = glm::mix(a.lens.fieldOfView, b.lens.fieldOfView, t);
    blended.lens.orthographicSize = glm::mix(a.lens.orthographicSize, b.lens.orthographicSize, t);
    blended.lens.nearClipPlane = glm::mix(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
    blended.lens.farClipPlane = glm::mix(a.lens.farClipPlane, b.lens.farClipPlane, t);
    // The projection kind cannot be mixed; at exactly 0.5 it is already b's.
    blended.lens.orthographic = t < 0.5F ? a.lens.orthographic : b.lens.orthographic;
    return blended;
}

}  // namespace engine
