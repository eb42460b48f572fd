#include "app/Bot.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include "app/AimedDrops.h"
#include "app/BoardProbe.h"

#include "generated/Contexts.h"
#include "persistence/Registry.h"

namespace {

constexpr std::int64_t kOneMinute = 60LL * 60;

// A new installation (an empty in-memory store) with the bot at the controls.
class BotGame {
  public:
    explicit BotGame(std::uint32_t seed)
        : game_(seed),
          board_(game_.engine(), game_.contexts()),
          drops_(board_),
          bot_(game_.runner(), game_.backend(), game_.engine(), game_.contexts(), drops_) {}

    Bot::Summary Play(std::int64_t frameLimit) { return bot_.Play(frameLimit); }

  private:
    HeadlessGame game_;
    BoardProbe board_;
    AimedDrops drops_;
    Bot bot_;
};

Bot::Summary NewGame(std::uint32_t seed, std::int64_t frameLimit = kOneMinute) {
    BotGame game(seed);
    return game.Play(frameLimit);
}

class BotOnTheFirstLevel : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(BotOnTheFirstLevel, AimsAheadOfABallAndPlaysTheLevelToItsEnd) {
    BotGame game(GetParam());

    // The pop lands about 10 frames in and a ball meets it about 10 frames later; a pop
    // dropped without aim is seldom reached that soon for every seed.
    const Bot::Summary early = game.Play(30);
    EXPECT_EQ(early.result, Bot::Result::Unfinished);
    EXPECT_EQ(early.frames, 30);
    EXPECT_GT(early.coins, 0) << "no ball met the placed pop within half a second";

    const Bot::Summary end = game.Play(kOneMinute);
    ASSERT_NE(end.result, Bot::Result::Unfinished) << end.ToJson().dump();
    EXPECT_LT(end.frames, kOneMinute);
    EXPECT_EQ(end.level, 1);
    EXPECT_EQ(end.seed, GetParam());
    EXPECT_GT(end.coins, early.coins);
    if (end.result == Bot::Result::Complete) {
        EXPECT_EQ(end.ballsLeft, 0);
    } else {
        EXPECT_GT(end.ballsLeft, 0);
        // A new installation starts without coins and a failed level keeps what the chain paid.
        EXPECT_EQ(end.coins, Registry::CoinCount());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotOnTheFirstLevel, ::testing::Range(1U, 9U));

TEST(Bot, TheSummaryLineIsTheSameForTheSameSeed) {
    const std::string line = NewGame(7).ToJson().dump();
    EXPECT_EQ(line, NewGame(7).ToJson().dump());
    // The check can fail: another seed plays another game.
    EXPECT_NE(line, NewGame(8).ToJson().dump());

    const nlohmann::ordered_json summary = nlohmann::ordered_json::parse(line);
    std::vector<std::string> keys;
    for (const auto& [key, value] : summary.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "result", "frames", "coins", "ballsLeft", "seed"}));
    EXPECT_EQ(summary["seed"], 7);
    EXPECT_TRUE(summary["result"] == "complete" || summary["result"] == "fail") << line;
}

TEST(Bot, ALimitOnTheFrameThatEndsTheLevelStillReportsTheEnd) {
    const Bot::Summary whole = NewGame(7);
    ASSERT_NE(whole.result, Bot::Result::Unfinished);
    EXPECT_EQ(NewGame(7, whole.frames).ToJson(), whole.ToJson());
    EXPECT_EQ(NewGame(7, whole.frames - 1).result, Bot::Result::Unfinished);
}

}  // namespace
