/*
 * Converts between world space and screen pixels for a posed camera, widening its lens when the
 * screen is narrower than the layout's. The projection and the way back from the screen both use
 * fittedLens and WidenShift, so a picked point matches the drawn one; a change to one direction
 * needs the same change in the other. Screen points carry their depth along the view in z.
 */
#include "engine/camera/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Contract.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Camera::screenSize(glm::vec2 pixels) {
    // ScreenToWorldPoint divides by both sides.
    PC_ASSERT(pixels.x > 0.0F && pixels.y > 0.0F, "a screen has an area");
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

Lens Camera::fittedLens() const {
    Lens fitted = lens_;
    if (layoutAspect_ <= aspect()) {
        return fitted;
    }
    // The same width as on the layout's screen: the height grows by the ratio.
    const float widen = layoutAspect_ / aspect();
    // With a layout aspect of 0.5625 on a screen of 0.45, widen is 1.25: a half height of 5
    // becomes 6.25, and the half width stays 2.8125.
    fitted.orthographicSize *= widen;
    // The visible height follows the tangent of the half angle, not the angle, so the tangent is
    // what grows.
    const float tan_half = glm::tan(glm::radians(lens_.fieldOfView) * 0.5F) * widen;
    fitted.fieldOfView = glm::degrees(2.0F * glm::atan(tan_half));
    return fitted;
}

float Camera::WidenShift(const Lens& fitted) const {
    // Anchor 0 keeps the bottom edge, 0.5 the centre, 1 the top. Growing from 5 to 6.25 at anchor
    // 0 shifts by 1.25, so the view spans -5 to 7.5.
    return (fitted.orthographicSize - lens_.orthographicSize) * (1.0F - 2.0F * widenAnchor_);
}

glm::mat4 Camera::projectionMatrix() const {
    const Lens lens = fittedLens();
    if (lens.orthographic) {
        const float half_height = lens.orthographicSize;
        const float half_width = half_height * aspect();
        const float shift = WidenShift(lens);
        return glm::orthoLH_NO(-half_width, half_width, shift - half_height, shift + half_height,
                               lens.nearClipPlane, lens.farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(lens.fieldOfView), aspect(), lens.nearClipPlane,
                                 lens.farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world_point) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world_point, 1.0F);
    const glm::vec4 clip = projectionMatrix() * view;
    // An orthographic projection leaves w at 1, so only perspective needs the divide.
    const glm::vec2 ndc = lens_.orthographic ? glm::vec2(clip) : glm::vec2(clip) / clip.w;
    return {(ndc * 0.5F + 0.5F) * screenSize_, view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen_point) const {
    const glm::vec2 ndc = glm::vec2(screen_point) / screenSize_ * 2.0F - 1.0F;
    const float depth = screen_point.z;
    const Lens lens = fittedLens();
    glm::vec3 view;
    if (lens.orthographic) {
        // Undoes the projection by hand; the shift is added back because the view's middle lies
        // there.
        view = {ndc.x * lens.orthographicSize * aspect(), ndc.y * lens.orthographicSize + WidenShift(lens),
                depth};
    } else {
        const float tan_half = glm::tan(glm::radians(lens.fieldOfView) * 0.5F);
        view = {ndc.x * tan_half * aspect() * depth, ndc.y * tan_half * depth, depth};
    }
    return glm::vec3(glm::inverse(viewMatrix()) * glm::vec4(view, 1.0F));
}

Ray Camera::ScreenPointToRay(glm::vec2 screen_point) const {
    const glm::vec3 near_point = ScreenToWorldPoint({screen_point, lens_.nearClipPlane});
    // One unit further in is enough to give the direction: parallel rays when orthographic,
    // spreading ones in perspective.
    const glm::vec3 far_point = ScreenToWorldPoint({screen_point, lens_.nearClipPlane + 1.0F});
    return {near_point, glm::normalize(far_point - near_point)};
}

}  // namespace engine
