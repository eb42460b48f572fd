#include "app/AimedDrops.h"

#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "generated/Contexts.h"

namespace {

// How long the bot looks for a clear spot before it drops the pop at the fallback.
constexpr int kPatienceFrames = 120;
constexpr float kFallbackZ = 0.5F;

}  // namespace

std::optional<glm::vec3> AimedDrops::Choose(std::int64_t /*frame*/) {
    // The middle of the board sees the most traffic, so the chain has the most to catch.
    std::optional<glm::vec3> best;
    float best_distance = std::numeric_limits<float>::max();
    for (const GameEntity* ball : board_.balls().entities()) {
        const std::optional<glm::vec3> target = board_.TargetAhead(*ball, kLeadSeconds);
        if (!target) {
            continue;
        }
        const float distance = glm::length(glm::vec2(target->x, target->z));
        if (distance < best_distance) {
            best = target;
            best_distance = distance;
        }
    }
    if (!best && ++waited_ < kPatienceFrames) {
        return std::nullopt;
    }
    // No ball offers a clear spot ahead (big pops on a crowded board): rather than
    // wait for ever, drop the pop where the most balls cross, the middle of the board.
    waited_ = 0;
    return best ? best : glm::vec3(0.0F, 0.0F, kFallbackZ);
}
