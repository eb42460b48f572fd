#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestData.h"

#include "app/BoardProbe.h"
#include "app/Bot.h"
#include "app/ExpertDrops.h"
#include "app/HeadlessPlay.h"
#include "app/RandomDrops.h"
#include "generated/Contexts.h"

namespace {

// The first level with a full tray, the tutorial done and the upgrades a little raised.
HeadlessPlay::Start FirstLevel(std::uint32_t seed) {
    HeadlessPlay::Start start;
    start.data = &TestData::Shipped();
    start.stored = {{"MergeSlots", "0,0,0,-1,-1,-1,-1,-1"},
                    {"GameTutorial", true},
                    {"AddTutorial", true},
                    {"UpgradeTutorial", true},
                    {"MergeTutorial", true},
                    {"BallCountLevel", 2}};
    start.seed = seed;
    return start;
}

class ExpertOnTheFirstLevel : public ::testing::TestWithParam<std::uint32_t> {};

// The expert's rehearsals replay the game exactly: what the rehearsal of its chosen
// drop showed is what the game then shows, ball for ball and coin for coin.
TEST_P(ExpertOnTheFirstLevel, ItsForecastIsWhatThePlayedGameShows) {
    const HeadlessPlay::Start start = FirstLevel(GetParam());
    HeadlessPlay game(start);
    BoardProbe board(game.engine(), game.contexts());
    ExpertDrops expert(board, start);
    Bot bot(game.runner(), game.backend(), game.engine(), game.contexts(), expert);
    ecs::Group<GameEntity>& balls = BoardProbe::LiveGroup(game.contexts().game(), GameMatcher::Ball());

    std::int64_t checked = 0;
    while (!bot.Outcome() && game.runner().frames() < Bot::kDefaultFrameLimit) {
        ASSERT_TRUE(bot.StepFrame());
        if (expert.cost().decisions == checked) {
            continue;
        }
        // A drop is chosen: play on to where its rehearsal stopped, the end of its chain.
        const Rehearsal::Result forecast = *expert.forecast();
        while (game.runner().frames() < forecast.frame) {
            ASSERT_TRUE(bot.StepFrame());
        }
        EXPECT_EQ(bot.Outcome() == Bot::Result::Complete, forecast.complete);
        EXPECT_EQ(static_cast<std::int32_t>(balls.count()), forecast.ballsLeft);
        EXPECT_EQ(bot.coinsEarned(), forecast.coins);
        ++checked;
    }
    EXPECT_GE(checked, 1);
    EXPECT_EQ(expert.cost().decisions, checked);
    EXPECT_GE(expert.cost().rehearsals, expert.cost().decisions);
    EXPECT_GT(expert.cost().framesPlayed, game.runner().frames());
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExpertOnTheFirstLevel, ::testing::Values(1U, 2U, 3U));

TEST(RandomDrops, DrawsPointsAllOverTheDropAreaTheSameForTheSameSeed) {
    HeadlessPlay game(FirstLevel(1));
    BoardProbe board(game.engine(), game.contexts());
    const BoardProbe::Area area = board.DropArea();
    const auto draw = [&board](std::uint32_t seed) {
        RandomDrops drops(board, seed);
        std::vector<glm::vec3> points;
        points.reserve(200);
        for (int i = 0; i < 200; ++i) {
            points.push_back(*drops.Choose(i));
        }
        return points;
    };
    const std::vector<glm::vec3> points = draw(5);
    EXPECT_EQ(points, draw(5));
    EXPECT_NE(points, draw(6));
    // Every quarter of the area gets some of 200 uniform draws.
    int quarters[2][2] = {};
    for (const glm::vec3 point : points) {
        ASSERT_LE(std::abs(point.x), area.halfWidth);
        ASSERT_GE(point.z, area.nearZ);
        ASSERT_LE(point.z, area.farZ);
        ++quarters[point.x > 0.0F][point.z > (area.nearZ + area.farZ) / 2.0F];
    }
    for (const auto& row : quarters) {
        for (const int count : row) {
            EXPECT_GT(count, 20);
        }
    }
}

}  // namespace
