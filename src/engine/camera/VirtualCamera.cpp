/*
 * Works out the pose and lens a virtual camera asks for, afresh on each call and without moving
 * its own transform. Position comes first, then the look-at rotation that depends on it, and last
 * the offsets along the rotated axes.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraOffset.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The rotation that turns +z to the direction, keeping +y up where it can.
glm::quat LookRotation(glm::vec3 direction, glm::vec3 current_up) {
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up{0.0F, 1.0F, 0.0F};
    // Near the vertical the cross product below would shrink towards zero and give no usable right
    // axis.
    if (std::abs(glm::dot(forward, up)) > 0.9999F) {
        // Looking straight up or down: keep the screen's up as it was.
        up = current_up;
    }
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 true_up = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, true_up, forward));
}

}  // namespace

VirtualCamera::~VirtualCamera() {
    if (brain_ != nullptr) {
        brain_->Unregister(*this);
    }
}

CameraState VirtualCamera::State() const {
    CameraState state;
    state.lens = lens_;
    state.position = follow_ != nullptr ? follow_->position() + followOffset_ : transform().position();
    state.rotation = transform().rotation();
    if (lookAt_ != nullptr) {
        const glm::vec3 direction = lookAt_->position() - state.position;
        // A target at the camera's own position gives no direction to normalize, so the
        // transform's rotation stays.
        if (glm::dot(direction, direction) > 1e-12F) {
            state.rotation = LookRotation(direction, state.rotation * glm::vec3(0.0F, 1.0F, 0.0F));
        }
    }
    for (const auto& behaviour : sceneObject().behaviours()) {
        if (const auto* extension = dynamic_cast<const CameraOffset*>(behaviour.get());
            extension && extension->enabled()) {
            // Added after aiming, the offset slides the camera without turning it back to the
            // target.
            state.position += state.rotation * extension->offset();
        }
    }
    return state;
}

}  // namespace engine
