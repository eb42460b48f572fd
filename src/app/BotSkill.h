#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "app/HeadlessPlay.h"

class BoardProbe;
class DropPolicy;

// How well a bot places its pops: at random, aimed ahead of a ball, or planned
// by rehearsing candidate drops.
enum class BotSkill { Random, Aimed, Expert };

class BotSkills {
  public:
    BotSkills() = delete;

    // "random", "aimed" or "expert"; nothing for any other text.
    [[nodiscard]] static std::optional<BotSkill> Parse(std::string_view name);
    [[nodiscard]] static std::string_view Name(BotSkill skill);

    // The drop policy of `skill` for the game begun from `start`, whose world lives while
    // the policy chooses; the probe must outlive it.
    [[nodiscard]] static std::unique_ptr<DropPolicy> MakeDrops(BotSkill skill, BoardProbe& board,
                                                               const HeadlessPlay::Start& start);
};
