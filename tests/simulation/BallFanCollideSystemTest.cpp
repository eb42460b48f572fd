/*
 * Feeds a table of rotations and ball positions to a static rectangle against circle check, and
 * compares both its answer and the normal it writes through the last argument. Each case is one
 * independent call with no world or other state behind it.
 */
#include "simulation/BallFanCollideSystem.h"

#include <gtest/gtest.h>

#include "CaseName.h"

namespace {

struct OverlapCase {
    const char* name;
    float rotation;
    glm::vec2 ball;
    bool overlaps;
    glm::vec2 normal;
};

class RectangleOverlap : public testing::TestWithParam<OverlapCase> {};

// A 2 x 1 rectangle centred at (1, 1), a ball of radius 0.5.
TEST_P(RectangleOverlap, AnswersOverlapAndTheNormalInTheRectanglesFrame) {
    // Starts at a value that no case expects, so a miss passes only if the call writes zero.
    glm::vec2 normal(9.0F);
    const bool overlaps = BallFanCollideSystem::CheckOverlapAndGetCollisionNormal(
        glm::vec2(2.0F, 1.0F), glm::vec2(1.0F, 1.0F), GetParam().rotation, GetParam().ball, 0.5F, normal);

    EXPECT_EQ(overlaps, GetParam().overlaps);
    EXPECT_NEAR(normal.x, GetParam().normal.x, 1e-5F);
    EXPECT_NEAR(normal.y, GetParam().normal.y, 1e-5F);
}

// AtACorner: the nearest corner is (2, 1.5), so the ball is off by (0.18, 0.24), length 0.3, which
// gives the normal (0.6, 0.8).
INSTANTIATE_TEST_SUITE_P(
    BallFanCollideSystem, RectangleOverlap,
    testing::Values(OverlapCase{"Apart", 0.0F, {3.0F, 1.0F}, false, {0.0F, 0.0F}},
                    OverlapCase{"GrazingTheLongSide", 0.0F, {1.0F, 1.9F}, true, {0.0F, 1.0F}},
                    OverlapCase{"AtACorner", 0.0F, {2.18F, 1.74F}, true, {0.6F, 0.8F}},
                    // Turned a quarter, the long side stands along z: x = 2.2 is clear of it.
                    OverlapCase{"TurnedClear", 90.0F, {2.2F, 1.0F}, false, {0.0F, 0.0F}},
                    OverlapCase{"TurnedTouching", 90.0F, {1.9F, 1.0F}, true, {0.0F, -1.0F}},
                    OverlapCase{"InsideNearerAnEnd", 0.0F, {1.8F, 1.1F}, true, {1.0F, 0.0F}},
                    OverlapCase{"InsideBelowTheCentre", 0.0F, {1.0F, 0.8F}, true, {0.0F, -1.0F}}),
    CaseName());

}  // namespace
