#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// What a view-projection matrix shows, for quick tests of bounding spheres:
// whether one can be on screen at all, and how large it is drawn there.
// Holds for perspective and orthographic projections alike.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& view_projection = glm::mat4(1.0F));

    // Whether some part of the sphere may lie inside the view.
    [[nodiscard]] bool Sees(glm::vec3 centre, float radius) const;
    // The sphere's radius on screen as a share of the screen's height; 0 at or behind the eye.
    [[nodiscard]] float ScreenRadius(glm::vec3 centre, float radius) const;

  private:
    std::array<glm::vec4, 6> planes_{};  // inward normals, unit length
    glm::vec4 depthRow_{0.0F, 0.0F, 0.0F, 1.0F};
    float verticalScale_ = 1.0F;
};

}  // namespace engine
