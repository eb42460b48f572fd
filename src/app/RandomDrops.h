#pragma once

#include <cstdint>
#include <random>

#include "app/BoardProbe.h"
#include "app/DropPolicy.h"

// A player who does not aim: the pop goes down at once on a uniformly random
// point of the drop area. Its draws come from a generator of its own, so the
// game's random sequence stays the one the seed gives.
class RandomDrops final : public DropPolicy {
  public:
    // The probe must outlive the policy.
    RandomDrops(BoardProbe& board, std::uint32_t seed) : board_(board), random_(seed) {}

    [[nodiscard]] std::optional<glm::vec3> Choose(std::int64_t frame) override;

  private:
    BoardProbe& board_;
    std::mt19937 random_;
};
