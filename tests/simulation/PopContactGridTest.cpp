/*
 * Checks the contact grid against a plain walk over the same pops, which defines the right answer:
 * the lowest list index in reach, or -1. The random fields vary pop number, size and spread, and
 * the two fixed tests pin down the reach and the degenerate input. A grid is filled by Build
 * before it is asked through FirstTouched, and may be built again with another list.
 */
#include "simulation/PopContactGrid.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "support/TestWorld.h"

namespace {

// The definition the grid must reproduce: the first pop of the list in reach.
int FirstTouchedByWalking(const std::vector<GameEntity*>& pops, const glm::vec3& point) {
    // Shares the Touches test with the grid, so a comparison with this walk checks the search and
    // its order but not the reach itself; that has its own test below.
    for (std::size_t i = 0; i < pops.size(); ++i) {
        if (PopContactGrid::Touches(point, pops[i]->position().Value, pops[i]->scale().Value.x)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct FieldCase {
    const char* name;
    int pops;
    float spread;   // half width of the square the pops and balls lie in
    float maxSize;  // pop sizes drawn from 0..maxSize
    bool farPop;    // one pop far off, stretching the grid
};

class PopContactGridField : public testing::TestWithParam<FieldCase> {};

TEST_P(PopContactGridField, AnswersTheFirstPopInListOrderForEveryPoint) {
    const FieldCase field = GetParam();
    TestWorld world(TestWorld::Board());
    // The fixed seed gives the same field on every run of a build, so a failing point can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-field.spread, field.spread);
    std::uniform_real_distribution<float> size(0.0F, field.maxSize);
    std::uniform_real_distribution<float> height(-0.3F, 0.3F);
    std::vector<GameEntity*> pops;
    pops.reserve(static_cast<std::size_t>(field.pops));
    for (int i = 0; i < field.pops; ++i) {
        pops.push_back(
            &world.AddPop(glm::vec3(place(random), height(random), place(random)), size(random), 10));
    }
    if (field.farPop) {
        pops.push_back(&world.AddPop(glm::vec3(1.0e4F, 0.0F, -1.0e4F), 1.0F, 10));
    }
    // Overlapping pops at one spot: the earlier one must win.
    pops.push_back(&world.AddPop(glm::vec3(0.0F), 1.0F, 10));
    pops.push_back(&world.AddPop(glm::vec3(0.0F), 2.0F, 10));

    PopContactGrid grid;
    grid.Build(pops);

    int touched = 0;
    for (int i = 0; i < 2000; ++i) {
        // Points are spread 1.2 times as wide as the random pops, so some fall outside their
        // square and test lookups at and beyond its edge.
        const glm::vec3 point(place(random) * 1.2F, height(random), place(random) * 1.2F);
        const int expected = FirstTouchedByWalking(pops, point);
        ASSERT_EQ(grid.FirstTouched(point), expected)
            << "at " << point.x << ", " << point.y << ", " << point.z;
        touched += expected >= 0 ? 1 : 0;
    }
    // The field must exercise both answers.
    EXPECT_GT(touched, 0);
    EXPECT_LT(touched, 2000);
    // Compared with the walk instead of a fixed index, because a random pop earlier in the list
    // may also cover the origin.
    EXPECT_EQ(grid.FirstTouched(glm::vec3(0.0F)), FirstTouchedByWalking(pops, glm::vec3(0.0F)));
}

INSTANTIATE_TEST_SUITE_P(PopContactGrid, PopContactGridField,
                         testing::Values(FieldCase{"SparseBoard", 60, 8.0F, 1.5F, false},
                                         FieldCase{"CrowdedBoard", 800, 5.0F, 1.2F, false},
                                         FieldCase{"FarFlungPop", 300, 8.0F, 1.0F, true},
                                         FieldCase{"TinyPops", 200, 3.0F, 0.05F, false}),
                         CaseName());

// The reach of 0.5 + 0.1 = 0.6 is tried along x and along y; the y case would fail if height were
// left out of the distance.
TEST(PopContactGrid, ReachIsHalfTheScaleXPlusATenthInclusive) {
    TestWorld world(TestWorld::Board());
    std::vector<GameEntity*> pops{&world.AddPop(glm::vec3(1.0F, 0.0F, 2.0F), 1.0F, 10)};
    PopContactGrid grid;
    grid.Build(pops);

    EXPECT_EQ(grid.FirstTouched(glm::vec3(1.6F, 0.0F, 2.0F)), 0);
    EXPECT_EQ(grid.FirstTouched(glm::vec3(1.0F, 0.6F, 2.0F)), 0) << "reach is measured in 3D";
    EXPECT_EQ(grid.FirstTouched(glm::vec3(1.6001F, 0.0F, 2.0F)), -1);
    EXPECT_EQ(grid.FirstTouched(glm::vec3(1.0F, 0.0F, 2.0F)), 0);
}

TEST(PopContactGrid, AnEmptyListOrAPopWithoutAPlaceTouchesNothing) {
    TestWorld world(TestWorld::Board());
    PopContactGrid grid;
    grid.Build({});
    EXPECT_EQ(grid.FirstTouched(glm::vec3(0.0F)), -1);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<GameEntity*> pops{&world.AddPop(glm::vec3(nan, 0.0F, 0.0F), 1.0F, 10),
                                  &world.AddPop(glm::vec3(0.0F), 1.0F, 10)};
    // Builds the same grid again after the empty list. The pop with a NaN position can't be
    // touched but keeps its place in the list, so the valid pop answers as 1, not 0.
    grid.Build(pops);
    EXPECT_EQ(grid.FirstTouched(glm::vec3(0.0F)), 1);
    // Comparisons with NaN are false, so such a point is in reach of nothing, even with a valid
    // pop in the grid.
    EXPECT_EQ(grid.FirstTouched(glm::vec3(nan)), -1);
}

}  // namespace
