#include "engine/render/detail/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>

namespace engine {

Frustum::Frustum(const glm::mat4& view_projection) {
    const glm::vec4 x = glm::row(view_projection, 0);
    const glm::vec4 y = glm::row(view_projection, 1);
    const glm::vec4 z = glm::row(view_projection, 2);
    const glm::vec4 w = glm::row(view_projection, 3);
    // Each side is where a clip coordinate meets ±w.
    planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (glm::vec4& plane : planes_) {
        const float length = glm::length(glm::vec3(plane));
        plane = length > 0.0F ? plane / length : glm::vec4(0.0F, 0.0F, 0.0F, 1.0F);
    }
    depthRow_ = w;
    // The view turns without scaling, so the projection's vertical scale is the row's length.
    verticalScale_ = glm::length(glm::vec3(y));
}

bool Frustum::Sees(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes_) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

float Frustum::ScreenRadius(glm::vec3 centre, float radius) const {
    const float depth = glm::dot(glm::vec3(depthRow_), centre) + depthRow_.w;
    if (depth <= 0.0F) {
        return 0.0F;
    }
    // Clip space spans the screen's height with 2.
    return 0.5F * radius * verticalScale_ / depth;
}

}  // namespace engine
