/*
 * Tests a circle against a turned rectangle by moving the circle's centre into the rectangle's own
 * frame, where the nearest point is a plain clamp. The static test keeps no state and needs no
 * contexts. Its normal stays in that frame, so a caller wanting a board direction must turn it by
 * the rectangle's angle.
 */
#include "simulation/BallFanCollideSystem.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace {

// Below this the centre counts as lying on or inside the rectangle.
constexpr float InsideTolerance = 1e-6F;

}  // namespace

BallFanCollideSystem::BallFanCollideSystem(Contexts& /*contexts*/) {}

void BallFanCollideSystem::Execute() {}

bool BallFanCollideSystem::CheckOverlapAndGetCollisionNormal(glm::vec2 rectSize, glm::vec2 rectCenter,
                                                             float rectRotation, glm::vec2 ballCenter,
                                                             float ballRadius, glm::vec2& collisionNormal) {
    collisionNormal = glm::vec2(0.0F);
    const float angle = glm::radians(rectRotation);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Undo the rectangle's turn so its sides lie along the axes.
    const glm::vec2 offset = ballCenter - rectCenter;
    // A turn by minus the angle: at 90 degrees, an offset of (0, 3) becomes (3, 0).
    const glm::vec2 local(offset.x * c + offset.y * s, -offset.x * s + offset.y * c);
    // The absolute value keeps the clamp's lower bound below its upper one for a negative size.
    const glm::vec2 half = glm::abs(rectSize) * 0.5F;
    const glm::vec2 nearest = glm::clamp(local, -half, half);
    const glm::vec2 away = local - nearest;
    const float distance_squared = glm::dot(away, away);
    // Comparing squares avoids a root on a miss; exact touching counts as overlap.
    if (distance_squared > ballRadius * ballRadius) {
        return false;
    }
    // A centre inside has no offset to normalise, and dividing by its zero length would give NaN.
    if (distance_squared > InsideTolerance * InsideTolerance) {
        collisionNormal = away / std::sqrt(distance_squared);
    } else if (std::abs(local.x) >= std::abs(local.y)) {
        collisionNormal = glm::vec2(local.x < 0.0F ? -1.0F : 1.0F, 0.0F);
    } else {
        collisionNormal = glm::vec2(0.0F, local.y < 0.0F ? -1.0F : 1.0F);
    }
    return true;
}
