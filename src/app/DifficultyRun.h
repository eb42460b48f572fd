#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/BotSkill.h"

class GameData;

// One attempt at one level by a bot of one skill, from a fixed start: the four
// upgrades at the tier's levels, a tray of three level-0 pops and every tutorial
// step done, so that only the layout, the upgrades, the skill and the seed count.
class DifficultyRun {
  public:
    // Stored upgrade levels: multiplier, ball count, pop size, pop lifetime (0 for a new player).
    using Tier = std::array<std::int32_t, 4>;

    struct Outcome {
        bool won = false;
        std::int64_t frames = 0;  // of play, from the level's start to its end
        std::int64_t coins = 0;   // the chains paid
        std::int32_t ballsLeft = 0;

        // One line of four numbers, for a worker to hand back.
        [[nodiscard]] std::string Encode() const;
        // What Encode wrote; nothing for any other text.
        [[nodiscard]] static std::optional<Outcome> Decode(std::string_view line);
    };

    // `level` holds the game configuration and a level set whose first level is the one played.
    [[nodiscard]] static Outcome Play(const GameData& level, const Tier& tier, BotSkill skill,
                                      std::uint32_t seed);
};
