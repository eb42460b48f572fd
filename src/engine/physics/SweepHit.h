#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

// First contact of a ray or a swept sphere: the point on the collider's surface,
// the outward surface normal there, the distance travelled and the collider.
struct SweepHit {
    glm::vec3 point{0.0F};
    glm::vec3 normal{0.0F};
    float distance = 0.0F;
    Collider* collider = nullptr;
};

}  // namespace engine
