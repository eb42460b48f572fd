#pragma once

#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

#include "app/HeadlessPlay.h"

// Plays a game again from its start in a world of its own, with a given list
// of drops, to see what the last of them would bring. Play is deterministic, so
// the same start and the same drops at the same frames give the same game.
class Rehearsal {
  public:
    struct Drop {
        std::int64_t frame = 0;  // the runner's frame on which the carry starts
        glm::vec3 target{0.0F};
    };

    // How the game stood once the last drop's chain had died out (or the level ended).
    struct Result {
        bool complete = false;
        std::int32_t ballsLeft = 0;
        std::int64_t coins = 0;  // paid by the chains of every drop
        std::int64_t frame = 0;  // the runner's frame it stopped on
    };

    // The start of the played game, whose world lives while the rehearsal tries: each
    // try plays over it, and the stored progress comes back to it after each.
    explicit Rehearsal(HeadlessPlay::Start start);

    // Plays the start again with `drops` (in frame order, the last one the drop tried).
    [[nodiscard]] Result Try(std::span<const Drop> drops);

    // Frames played by every try so far.
    [[nodiscard]] std::int64_t framesPlayed() const { return framesPlayed_; }

  private:
    HeadlessPlay::Start start_;
    std::int64_t framesPlayed_ = 0;
};
