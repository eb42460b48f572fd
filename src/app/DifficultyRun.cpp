/*
 * Plays one level with one bot from a prepared save and boils the result down to four numbers.
 * Play builds the stored start, sets up a headless game with its probe, drop policy and bot, and
 * runs the bot up to its default frame limit. Encode and Decode carry the outcome between
 * processes as text, so their field order must stay the same.
 */
#include "app/DifficultyRun.h"

#include <charconv>
#include <memory>
#include <string>

#include "app/BoardProbe.h"
#include "app/Bot.h"
#include "app/DropPolicy.h"
#include "app/HeadlessPlay.h"

namespace {

// The tray full of level-0 pops, the other pads open and empty.
constexpr const char* kFullTray = "0,0,0,-1,-1,-1,-1,-1";

// Level number 0 selects the first level of the set handed to Play, whatever number it has in the
// game.
nlohmann::json StoredStart(const DifficultyRun::Tier& tier) {
    return {
        {"LevelNo", 0},
        {"MultiplierLevel", tier[0]},
        {"BallCountLevel", tier[1]},
        {"PopSizeLevel", tier[2]},
        {"PopTimeLevel", tier[3]},
        {"MergeSlots", kFullTray},
        {"GameTutorial", true},
        {"AddTutorial", true},
        {"UpgradeTutorial", true},
        {"MergeTutorial", true},
    };
}

// Reads a number off the front of `line`, then drops one space if there is one. It fails on text
// that is no number and on a value too large for its type.
template <typename Number>
bool TakeNumber(std::string_view& line, Number& number) {
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
    if (error != std::errc()) {
        return false;
    }
    line.remove_prefix(static_cast<std::size_t>(end - line.data()));
    if (!line.empty() && line.front() == ' ') {
        line.remove_prefix(1);
    }
    return true;
}

}  // namespace

std::string DifficultyRun::Outcome::Encode() const {
    return std::to_string(won ? 1 : 0) + " " + std::to_string(frames) + " " + std::to_string(coins) + " " +
           std::to_string(ballsLeft);
}

std::optional<DifficultyRun::Outcome> DifficultyRun::Outcome::Decode(std::string_view line) {
    Outcome outcome;
    int won = 0;
    // The fields are read in the order Encode writes them: "1 5400 320 0" is a win after 5400
    // frames with 320 coins and no balls left. Text left over fails the whole line.
    if (!TakeNumber(line, won) || !TakeNumber(line, outcome.frames) || !TakeNumber(line, outcome.coins) ||
        !TakeNumber(line, outcome.ballsLeft) || !line.empty()) {
        return std::nullopt;
    }
    outcome.won = won != 0;
    return outcome;
}

DifficultyRun::Outcome DifficultyRun::Play(const GameData& level, const Tier& tier, BotSkill skill,
                                           std::uint32_t seed) {
    const HeadlessPlay::Start start{&level, StoredStart(tier), seed, {}};
    HeadlessPlay game(start);
    BoardProbe board(game.engine(), game.contexts());
    // Gets the same start as the game, so a policy that rehearses begins from an identical state.
    // It must be made before the bot plays the first frame.
    const std::unique_ptr<DropPolicy> drops = BotSkills::MakeDrops(skill, board, start);
    Bot bot(game.runner(), game.backend(), game.engine(), game.contexts(), *drops);
    const Bot::Summary summary = bot.Play(Bot::kDefaultFrameLimit);
    Outcome outcome;
    // Any other result, whatever its reason, counts as not won.
    outcome.won = summary.result == Bot::Result::Complete;
    outcome.frames = summary.frames;
    outcome.coins = summary.coins;
    outcome.ballsLeft = summary.ballsLeft;
    return outcome;
}
