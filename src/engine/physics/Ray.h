#pragma once

#include <glm/vec3.hpp>

namespace engine {

// A half-line from origin along direction; direction need not be unit length.
struct Ray {
    glm::vec3 origin{0.0F};
    glm::vec3 direction{0.0F, 0.0F, 1.0F};
};

}  // namespace engine
