#include "engine/services/Random.h"

#include <chrono>
#include <cmath>

namespace engine {

std::uint32_t Random::SeedFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto wide = static_cast<std::uint64_t>(ticks);
    return static_cast<std::uint32_t>(wide ^ (wide >> 32));
}

void Random::Reseed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

std::int32_t Random::Int(std::int32_t min, std::int32_t max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Draws above the last whole multiple of the span would favour small results.
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
    std::uint32_t draw = static_cast<std::uint32_t>(engine_());
    while (draw > limit) {
        draw = static_cast<std::uint32_t>(engine_());
    }
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + draw % span);
}

float Random::Float(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    // 24 random bits fill a float's mantissa exactly.
    const float unit = static_cast<float>(static_cast<std::uint32_t>(engine_()) >> 8) * 0x1p-24f;
    const float value = min + unit * (max - min);
    // Rounding can land on max itself; the range is half-open.
    return value < max ? value : std::nextafter(max, min);
}

}  // namespace engine
