#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/scenarios/Scenario.h"

namespace {

bool StillPlaying(const nlohmann::json& dump) {
    return dump["stage"] == "GameStage";
}

// A pop lives 2.1 + 0.4 s: 150 frames, give or take the rounding of the frame sum.
constexpr int kPopLifeFrames = 150;

TEST(LevelEndScenario, APopDroppedInTheWayOfTheOnlyBallCatchesItAndWinsTheLevel) {
    Scenario level("win", 1);
    nlohmann::json dump = level.Step(1);
    const nlohmann::json ball = Scenario::Only(dump, "Ball");
    const glm::vec3 start = Scenario::PositionOf(ball);
    const glm::vec3 heading = Scenario::Vec3(ball["BallDirection"]["Direction"]);
    // The drop takes 14 frames, 0.7 units of travel: a spot 1.5 ahead is still ahead
    // of the ball when the pop lands. With seed 1 the way there meets no side.
    const glm::vec3 spot = start + heading * 1.5F;
    ASSERT_LT(std::abs(spot.x), 2.0F);
    ASSERT_LT(std::abs(spot.z), 4.0F);

    dump = level.DropPop(Scenario::kTrayPad, {spot.x, spot.z});
    const nlohmann::json placed = Scenario::Only(dump, "Pop");
    EXPECT_LT(glm::distance(Scenario::PositionOf(placed), spot), 1e-3F);
    EXPECT_TRUE(Scenario::Live(dump, "PopToCarry").empty());
    // The first placement of a new installation holds pop lives until the first catch.
    EXPECT_EQ(Scenario::Only(dump, "Finger")["Finger"]["Index"], -2);
    EXPECT_FLOAT_EQ(placed["PopTimer"]["Timer"].get<float>(), 2.5F);
    const float ball_gap = glm::distance(Scenario::PositionOf(Scenario::Only(dump, "Ball")), spot);
    ASSERT_GT(ball_gap, 0.6F) << "the ball must still be on its way";

    auto [caught, frames_to_catch] =
        level.StepUntil(30, [](const nlohmann::json& d) { return Scenario::Live(d, "Ball").empty(); });
    // Reach is half the pop's 0.75 plus 0.1, and the ball comes straight at it.
    EXPECT_NEAR(frames_to_catch, (ball_gap - 0.475F) / Scenario::kFrameTravel, 1.0F);
    std::vector<nlohmann::json> pops = Scenario::Live(caught, "Pop");
    ASSERT_EQ(pops.size(), 2U);
    std::sort(pops.begin(), pops.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a["PopCountIndex"]["Index"] < b["PopCountIndex"]["Index"];
    });
    EXPECT_EQ(pops[0]["PopCountIndex"]["Index"], 0);
    EXPECT_EQ(pops[1]["PopCountIndex"]["Index"], 1);
    EXPECT_EQ(pops[0]["PopMultiplier"]["Value"], 10);
    EXPECT_EQ(pops[1]["PopMultiplier"]["Value"], 12);
    EXPECT_EQ(pops[1]["Pop"]["Index"], ball["Ball"]["Index"]) << "the new pop takes the ball's colour";
    // Right against the caught pop, on the side the ball came from.
    const glm::vec3 offset = Scenario::PositionOf(pops[1]) - Scenario::PositionOf(pops[0]);
    EXPECT_NEAR(glm::length(offset), 0.75F, 1e-4F);
    EXPECT_LT(glm::dot(glm::normalize(offset), heading), -0.99F);
    EXPECT_EQ(Scenario::Only(caught, "Finger")["Finger"]["Index"], -1);
    EXPECT_EQ(Scenario::DataOf(caught, "CollectedBallCount")["Value"], 1);
    EXPECT_EQ(Scenario::DataOf(caught, "Currency")["Count"], 12);
    EXPECT_EQ(caught["store"]["CoinCount"], 12) << "coins are stored as they are earned";

    // Both pops now run out together; their burst with no ball left wins the level.
    auto [won, frames_to_end] =
        level.StepUntil(2 * kPopLifeFrames, [](const nlohmann::json& d) { return !StillPlaying(d); });
    EXPECT_NEAR(frames_to_end, kPopLifeFrames, 1);
    EXPECT_EQ(won["stage"], "FinishComplete");
    EXPECT_TRUE(Scenario::Live(won, "Pop").empty());
    EXPECT_EQ(won["store"]["LevelNo"], 1);
    // A won level resets the coins and the slots; slot 3 gets a pop of the level left.
    EXPECT_EQ(won["store"]["CoinCount"], 0);
    EXPECT_EQ(Scenario::Slots(won), (std::vector<int>{-2, 0, -2, 0, -1, -1, -1, -1}));
    // The panel's sound starts with the next frame's views.
    level.Step(1);
    EXPECT_EQ(level.SoundsStarted("CompleteSound"), 1);
    EXPECT_EQ(level.SoundsStarted("LevelFailSound"), 0);
}

TEST(LevelEndScenario, PopsThatBurstFarFromTheBallLoseTheLevelOnceTheTrayIsEmpty) {
    Scenario level("fail", 1);
    // The first-placement tutorial is done, so pop lives run from the drop; two pops in the tray.
    level.Play(R"({"store": {"GameTutorial": true, "MergeSlots": "0,0,-2,-1,-1,-1,-1,-1"}})");
    nlohmann::json dump = level.Step(1);
    const std::vector<nlohmann::json> tray = Scenario::Live(dump, "PopToCarry");
    ASSERT_EQ(tray.size(), 2U);
    const glm::vec3 ball_start = Scenario::PositionOf(Scenario::Only(dump, "Ball"));
    // The ball covers 0.2 a second here, about a unit over the whole test: spots on the
    // far side of the board from it stay out of its reach.
    const glm::vec2 away{ball_start.x > 0.0F ? -1.8F : 1.8F, ball_start.z > 0.0F ? -2.0F : 3.0F};
    const glm::vec2 spots[2] = {away, {away.x, away.y > 0.0F ? 1.5F : -0.5F}};
    for (const glm::vec2 spot : spots) {
        ASSERT_GT(glm::distance(spot, glm::vec2(ball_start.x, ball_start.z)), 2.0F);
    }
    const auto pad = [&tray](std::size_t i) {
        const glm::vec3 at = Scenario::PositionOf(tray[i]);
        return glm::vec2(at.x, at.z);
    };

    level.DropPop(pad(0), spots[0]);
    auto [first_burst, first_life] = level.StepUntil(
        2 * kPopLifeFrames, [](const nlohmann::json& d) { return Scenario::Live(d, "Pop").empty(); });
    EXPECT_NEAR(first_life, kPopLifeFrames, 1);
    // A pop is still in the tray, so the level goes on.
    EXPECT_EQ(first_burst["stage"], "GameStage");
    EXPECT_EQ(Scenario::Live(first_burst, "PopToCarry").size(), 1U);

    level.DropPop(pad(1), spots[1]);
    auto [lost, second_life] =
        level.StepUntil(2 * kPopLifeFrames, [](const nlohmann::json& d) { return !StillPlaying(d); });
    EXPECT_NEAR(second_life, kPopLifeFrames, 1);
    EXPECT_EQ(lost["stage"], "FinishFail");
    EXPECT_TRUE(Scenario::Live(lost, "Pop").empty());
    EXPECT_TRUE(Scenario::Live(lost, "PopToCarry").empty());
    // A lost level keeps the player's progress as it was.
    EXPECT_EQ(Scenario::DataOf(lost, "CollectedBallCount")["Value"], 0);
    EXPECT_EQ(lost["store"]["CoinCount"], 0);
    EXPECT_EQ(lost["store"]["LevelNo"], 0);
    EXPECT_EQ(Scenario::Slots(lost), (std::vector<int>{0, 0, -2, -1, -1, -1, -1, -1}));

    // The ball is left on the board, and it goes on moving until the board is cleared.
    const glm::vec3 at_end = Scenario::PositionOf(Scenario::Only(lost, "Ball"));
    const nlohmann::json later = level.Step(30);
    EXPECT_EQ(level.SoundsStarted("LevelFailSound"), 1);
    EXPECT_EQ(level.SoundsStarted("CompleteSound"), 0);
    EXPECT_GT(glm::distance(Scenario::PositionOf(Scenario::Only(later, "Ball")), at_end), 0.05F);
}

}  // namespace
