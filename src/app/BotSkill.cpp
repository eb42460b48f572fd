/*
 * Turns a skill's name into a BotSkill and back, and builds the drop policy that plays at that
 * skill. Parse and Name both read kNames, so a name added there works in both directions.
 */
#include "app/BotSkill.h"

#include <array>
#include <utility>

#include "app/AimedDrops.h"
#include "app/ExpertDrops.h"
#include "app/RandomDrops.h"

namespace {

constexpr std::array<std::pair<BotSkill, std::string_view>, 3> kNames{{
    {BotSkill::Random, "random"},
    {BotSkill::Aimed, "aimed"},
    {BotSkill::Expert, "expert"},
}};

// The random player draws from a sequence of its own, not the one the game's seed starts.
constexpr std::uint32_t kRandomDropsSalt = 0x9e3779b9U;

}  // namespace

std::optional<BotSkill> BotSkills::Parse(std::string_view name) {
    for (const auto& [skill, text] : kNames) {
        if (text == name) {
            return skill;
        }
    }
    return std::nullopt;
}

// The last return serves only a value that has no entry in kNames.
std::string_view BotSkills::Name(BotSkill skill) {
    for (const auto& [each, text] : kNames) {
        if (each == skill) {
            return text;
        }
    }
    return "aimed";
}

std::unique_ptr<DropPolicy> BotSkills::MakeDrops(BotSkill skill, BoardProbe& board,
                                                 const HeadlessPlay::Start& start) {
    // Aimed leaves the switch and is built below, as is a value outside the enum; it has no use
    // for start.
    switch (skill) {
        case BotSkill::Random:
            return std::make_unique<RandomDrops>(board, start.seed ^ kRandomDropsSalt);
        case BotSkill::Expert:
            return std::make_unique<ExpertDrops>(board, start);
        case BotSkill::Aimed:
            break;
    }
    return std::make_unique<AimedDrops>(board);
}
