/*
 * Computes each spark directly from its number and the elapsed time. Hashes with different salts
 * vary its life, angle, speed, brightness and size independently, and sparks past their own life
 * are left out.
 */
#include "engine/render/detail/ParticleBurst.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include <glm/common.hpp>

namespace engine {

namespace {

constexpr float kDrag = 4.0F;
constexpr float kSparkRadius = 0.07F;

// A well-mixed number in 0..1 from a spark's number and a salt.
float Hash(std::uint32_t index, std::uint32_t salt) {
    std::uint32_t x = index * 0x9E3779B1U + salt * 0x85EBCA77U;
    x ^= x >> 15U;
    x *= 0x2C1B3C6DU;
    x ^= x >> 12U;
    x *= 0x297A2D39U;
    x ^= x >> 15U;
    // 24 bits fit a float exactly, so both 0 and 1 can come out.
    return static_cast<float>(x & 0xFFFFFFU) / static_cast<float>(0xFFFFFF);
}

}  // namespace

void ParticleBurst::Append(const Shape& shape, glm::vec3 origin, glm::vec3 right, glm::vec3 forward, float scale,
                           float seconds, glm::vec4 color, std::vector<SpotInstance>& out) {
    if (seconds < 0.0F || seconds > shape.longestLife) {
        return;
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(shape.count); ++i) {
        const float life = shape.longestLife * (0.55F + 0.45F * Hash(i, 1));
        if (seconds > life) {
            continue;
        }
        // Each spark gets its own slice of the circle and the hash only shifts it within that
        // slice, so no side stays empty.
        const float angle = 2.0F * std::numbers::pi_v<float> * (static_cast<float>(i) + Hash(i, 2)) /
                            static_cast<float>(shape.count);
        // At scale 1 the speed is 2 to 5, so sparks come to rest 0.5 to 1.25 units out.
        const float speed = scale * (2.0F + 3.0F * Hash(i, 3));
        // Under linear drag the distance covered tends to speed / drag.
        const float travelled = speed * (1.0F - std::exp(-kDrag * seconds)) / kDrag;
        const float age = seconds / life;
        const glm::vec3 direction = right * std::cos(angle) + forward * std::sin(angle);
        const float brightness = 0.85F + 0.3F * Hash(i, 4);
        // Halfway through its life a spark has 0.65 of its starting radius and 0.75 of its alpha;
        // at the end 0.3 and 0.
        out.push_back({origin + direction * travelled,
                       scale * kSparkRadius * (1.0F - age * 0.7F) * (0.7F + 0.6F * Hash(i, 5)),
                       glm::vec4(glm::min(glm::vec3(color) * brightness, glm::vec3(1.0F)),
                                 color.a * (1.0F - age * age))});
    }
}

}  // namespace engine
