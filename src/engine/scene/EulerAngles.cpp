#include "engine/scene/EulerAngles.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0F);
    if (wrapped < 0.0F) {
        wrapped += 360.0F;
    }
    // fmod of a tiny negative number rounds up to exactly 360.
    return wrapped >= 360.0F ? 0.0F : wrapped;
}

}  // namespace

glm::quat EulerAngles::ToQuaternion(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0.0F, 1.0F, 0.0F)) *
           glm::angleAxis(r.x, glm::vec3(1.0F, 0.0F, 0.0F)) *
           glm::angleAxis(r.z, glm::vec3(0.0F, 0.0F, 1.0F));
}

glm::vec3 EulerAngles::FromQuaternion(glm::quat rotation) {
    // glm matrices are column-major: m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sin_pitch = glm::clamp(-m[2][1], -1.0F, 1.0F);
    float pitch = std::asin(sin_pitch);
    float yaw = 0.0F;
    float roll = 0.0F;
    if (std::abs(sin_pitch) < 0.99999F) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: yaw and roll share one axis, so put it all in yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

}  // namespace engine
