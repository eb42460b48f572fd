#pragma once

#include <glm/vec3.hpp>

namespace engine {

// A half-line from origin along a unit direction.
struct Ray {
    glm::vec3 origin{0.0F};
    glm::vec3 direction{0.0F, 0.0F, 1.0F};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
