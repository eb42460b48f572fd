#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/scenarios/Scenario.h"

namespace {

// The level lays a fast band over x in [-2.5, 0.4] and a slow one over [-0.4, 2.5], both
// the length of the board. A ball of radius 0.1 touches a band up to 0.1 beyond its edge,
// so it meets only the fast one left of -0.5, only the slow one right of 0.5, and both,
// which cancel, in between. Positions within 0.02 of those lines are not judged.
struct Lane {
    const char* name;
    float from;
    float to;
    float factor;
};
constexpr Lane kLanes[] = {
    {"fast", -3.0F, -0.52F, 1.5F},
    {"both", -0.48F, 0.48F, 1.0F},
    {"slow", 0.52F, 3.0F, 0.75F},
};

const Lane* LaneAt(float x) {
    for (const Lane& lane : kLanes) {
        if (x > lane.from && x < lane.to) {
            return &lane;
        }
    }
    return nullptr;
}

TEST(BandScenario, ABallCrossingAFastAndASlowBandChangesSpeedWhereItMeetsThem) {
    Scenario level("bands", 1);
    nlohmann::json dump = level.Step(1);
    std::map<std::string, int> judged;
    // Ten seconds take the ball of seed 1 across every lane several times.
    for (int frame = 0; frame < 600; ++frame) {
        const nlohmann::json next = level.Step(1);
        const nlohmann::json ball = Scenario::Only(dump, "Ball");
        const nlohmann::json moved = Scenario::Only(next, "Ball");
        const glm::vec3 from = Scenario::PositionOf(ball);
        // A frame with a bounce off a side travels a bent path; only straight frames are judged.
        if (ball["BallDirection"] == moved["BallDirection"]) {
            if (const Lane* lane = LaneAt(from.x)) {
                EXPECT_NEAR(glm::distance(from, Scenario::PositionOf(moved)),
                            Scenario::kFrameTravel * lane->factor, 1e-4F)
                    << lane->name << " at x " << from.x << ", frame " << next["frame"];
                ++judged[lane->name];
            }
        }
        dump = next;
    }
    for (const Lane& lane : kLanes) {
        EXPECT_GE(judged[lane.name], 20) << "frames judged in lane " << lane.name;
    }
}

}  // namespace
