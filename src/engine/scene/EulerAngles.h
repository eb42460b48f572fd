#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The game's Euler convention: degrees, orientation = yaw(y) * pitch(x) * roll(z).
class EulerAngles {
  public:
    static glm::quat ToQuaternion(glm::vec3 degrees);
    // Inverse of ToQuaternion, each angle in [0, 360); at straight up/down pitch the roll is 0.
    static glm::vec3 FromQuaternion(glm::quat rotation);
};

}  // namespace engine
