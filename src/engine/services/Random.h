#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one source of game randomness. Built on mt19937, whose output the
// standard fixes, and on our own range mapping, so a seed gives the same
// sequence with every compiler and standard library.
class Random {
  public:
    explicit Random(std::uint32_t seed) : seed_(seed), engine_(seed) {}

    // A seed taken from the clock, for runs without --seed.
    [[nodiscard]] static std::uint32_t SeedFromClock();

    // The seed the sequence started from (print it to replay a run).
    std::uint32_t seed() const { return seed_; }
    // Starts the sequence of `seed` again.
    void Reseed(std::uint32_t seed);

    // Uniform integer in [min, max); answers min when the range is empty.
    std::int32_t Int(std::int32_t min, std::int32_t max);
    // Uniform float in [min, max); answers min when the range is empty.
    float Float(float min, float max);

  private:
    std::uint32_t seed_;
    std::mt19937 engine_;
};

}  // namespace engine
