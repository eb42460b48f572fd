#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "app/scenarios/Scenario.h"

namespace {

// Half the length of a wall plus a ball's radius: a ball this close to a wall's
// centre across the board can bounce off it.
constexpr float kWallReach = 0.6F + 0.1F;

glm::vec3 DirectionOf(const nlohmann::json& ball) {
    return Scenario::Vec3(ball["BallDirection"]["Direction"]);
}

std::map<int, int> BreakCounts(const nlohmann::json& dump) {
    std::map<int, int> counts;
    for (const auto& wall : Scenario::Live(dump, "Wall")) {
        counts[wall["id"].get<int>()] = wall["Wall"]["BreakCount"].get<int>();
    }
    return counts;
}

TEST(WallScenario, ABallShutInBehindBreakableWallsWearsOneDownUntilItShattersAndLetsItThrough) {
    // Five breakable walls of count 2 across the board at z = 0 shut the ball in on one side.
    Scenario level("walls", 1);
    nlohmann::json dump = level.Step(1);
    std::map<int, float> wall_x;
    for (const auto& wall : Scenario::Live(dump, "Wall")) {
        wall_x[wall["id"].get<int>()] = Scenario::PositionOf(wall).x;
    }
    ASSERT_EQ(wall_x.size(), 5U);
    const nlohmann::json ball = Scenario::Only(dump, "Ball");
    // With seed 1 the ball starts on the far side of the row and heads for it.
    ASSERT_GT(Scenario::PositionOf(ball).z, 0.3F);
    ASSERT_LT(DirectionOf(ball).z, -0.5F);

    // Until a pop is down, a bounce off a breakable wall does not wear it.
    auto [bounced, frames_to_bounce] = level.StepUntil(
        60, [](const nlohmann::json& d) { return DirectionOf(Scenario::Only(d, "Ball")).z > 0.0F; });
    EXPECT_LT(Scenario::PositionOf(Scenario::Only(bounced, "Ball")).z, 0.3F) << "it turned at the row";
    for (const auto& [id, count] : BreakCounts(bounced)) {
        EXPECT_EQ(count, 2) << "wall " << id;
    }

    // The pop stays on its tray pad, across the row from the ball.
    dump = level.Play(R"({"drag": {"from": [0, -3.5], "to": [0, -3.5], "frames": 0}})");
    ASSERT_EQ(Scenario::Live(dump, "Pop").size(), 1U);

    std::map<int, int> counts = BreakCounts(dump);
    int counted_bounces = 0;
    auto [crossed, frames_to_cross] = level.StepUntil(1800, [&](const nlohmann::json& d) {
        const glm::vec3 at = Scenario::PositionOf(Scenario::Only(d, "Ball"));
        const std::map<int, int> now = BreakCounts(d);
        for (const auto& [id, count] : now) {
            if (count == counts[id]) {
                continue;
            }
            ++counted_bounces;
            EXPECT_EQ(count, counts[id] - 1)
                << "one bounce, one count, wall " << id << " frame " << d["frame"];
            EXPECT_LT(std::abs(at.z), 0.3F) << "frame " << d["frame"];
            EXPECT_LT(std::abs(at.x - wall_x[id]), kWallReach) << "wall " << id << " frame " << d["frame"];
        }
        counts = now;
        return at.z < 0.0F;
    });
    ASSERT_GE(counted_bounces, 2) << "a count of 2 only gives way after two bounces";

    // The ball got through where a wall had shattered; the wall's entity stays.
    const float crossing_x = Scenario::PositionOf(Scenario::Only(crossed, "Ball")).x;
    bool through_a_gap = false;
    for (const auto& [id, x] : wall_x) {
        if (std::abs(crossing_x - x) < 0.6F) {
            through_a_gap = counts[id] == 0;
        }
    }
    EXPECT_TRUE(through_a_gap) << "crossed the row at x " << crossing_x;
    EXPECT_EQ(BreakCounts(crossed).size(), 5U);
}

}  // namespace
