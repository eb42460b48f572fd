#include "engine/camera/Camera.h"

#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {

void Camera::screenSize(glm::vec2 pixels) {
    assert(pixels.x > 0.0F && pixels.y > 0.0F && "a screen has an area");
    screenSize_ = pixels;
}

void Camera::Apply(const CameraState& state) {
    transform().position(state.position);
    transform().rotation(state.rotation);
    lens_ = state.lens;
}

glm::mat4 Camera::viewMatrix() const {
    // Scale never reaches the view, so build it from the pose alone.
    const glm::mat4 camera_to_world =
        glm::translate(glm::mat4(1.0F), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(camera_to_world);
}

glm::mat4 Camera::projectionMatrix() const {
    if (lens_.orthographic) {
        const float half_height = lens_.orthographicSize;
        const float half_width = half_height * aspect();
        return glm::orthoLH_NO(-half_width, half_width, -half_height, half_height, lens_.nearClipPlane,
                               lens_.farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(lens_.fieldOfView), aspect(), lens_.nearClipPlane,
                                 lens_.farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world_point) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world_point, 1.0F);
    const glm::vec4 clip = projectionMatrix() * view;
    const glm::vec2 ndc = lens_.orthographic ? glm::vec2(clip) : glm::vec2(clip) / clip.w;
    return {(ndc * 0.5F + 0.5F) * screenSize_, view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen_point) const {
    const glm::vec2 ndc = glm::vec2(screen_point) / screenSize_ * 2.0F - 1.0F;
    const float depth = screen_point.z;
    glm::vec3 view;
    if (lens_.orthographic) {
        view = {ndc.x * lens_.orthographicSize * aspect(), ndc.y * lens_.orthographicSize, depth};
    } else {
        const float tan_half = glm::tan(glm::radians(lens_.fieldOfView) * 0.5F);
        view = {ndc.x * tan_half * aspect() * depth, ndc.y * tan_half * depth, depth};
    }
    return glm::vec3(glm::inverse(viewMatrix()) * glm::vec4(view, 1.0F));
}

Ray Camera::ScreenPointToRay(glm::vec2 screen_point) const {
    const glm::vec3 near_point = ScreenToWorldPoint({screen_point, lens_.nearClipPlane});
    const glm::vec3 far_point = ScreenToWorldPoint({screen_point, lens_.nearClipPlane + 1.0F});
    return {near_point, glm::normalize(far_point - near_point)};
}

}  // namespace engine
