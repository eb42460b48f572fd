/*
 * Puts pops and balls at chosen places on a headless board, runs the contact system by hand, and
 * checks which balls are used up and what pops, coins and counts result. A test first builds its
 * world, then its entities, then the system, and calls Execute once per simulated frame. No
 * cleanup runs in between, so entities flagged as destroyed can still be inspected afterwards.
 * Results are read back from the shared contexts: new pops through their group, totals through the
 * data context. The parameterised suites cover the contact distance and the placement of new pops
 * near walls.
 */
#include "simulation/BallPopCollideSystem.h"

#include <limits>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "persistence/Registry.h"
#include "simulation/PopTimerSystem.h"
#include "support/TestWorld.h"

namespace {

// Positions and timers are sums and products of floats, so they are compared within this margin;
// counts and coins are integers and compared exactly.
constexpr float Tolerance = 1e-5F;

// Pops made by the system, in creation order.
std::vector<GameEntity*> MadePops(TestWorld& world) {
    // Only pops made by a contact carry a PopCountIndex, so the ones a test places with AddPop
    // stay out of the list. Copying the pointers gives a snapshot that can be indexed.
    std::vector<GameEntity*> made;
    for (GameEntity* entity :
         world.game().GetGroup(GameMatcher::AllOf(GameMatcher::PopCountIndex())).entities()) {
        made.push_back(entity);
    }
    return made;
}

int SoundCount(TestWorld& world) {
    return world.game().GetGroup(GameMatcher::Sound()).count();
}

// Follows one contact through all its effects. The new pop takes the 3 the ball was made with, and
// 1.2 x 10 = 12 as its multiplier, which is also paid out: 5 + 12 = 17 coins. It gets the pop
// count from before the contact, 4, and the count then moves on to 5.
TEST(BallPopCollideSystem, AContactUsesUpTheBallAndMakesTheNextLinkOfTheChain) {
    TestWorld world(TestWorld::Board());
    Registry::PopSizeLevel(2);  // s = 1 + 0.25 x 2 = 1.5
    Registry::PopTimeLevel(1);  // life = 3 + 0.5 + 0.4
    world.data().ReplaceCurrency(5);
    world.data().popCount().Value = 4;
    GameEntity& pop = world.AddPop(glm::vec3(1.0F, 0.0F, 1.0F), 1.0F, 10);
    GameEntity& ball = world.AddBall(glm::vec3(1.0F, 0.0F, 1.5F), glm::vec3(0.0F, 0.0F, -1.0F), 3);
    BallPopCollideSystem system(world.contexts());

    system.Execute();

    EXPECT_TRUE(ball.isDestroyed());
    EXPECT_EQ(world.data().collectedBallCount().Value, 1);
    EXPECT_EQ(SoundCount(world), 1);
    const std::vector<GameEntity*> made = MadePops(world);
    // ASSERT rather than EXPECT: it ends the test here, so made[0] is never read from an empty
    // list.
    ASSERT_EQ(made.size(), 1U);
    const GameEntity& link = *made[0];
    EXPECT_EQ(link.pop().Index, 3);
    EXPECT_NEAR(link.popTimer().Timer, 3.9F, Tolerance);
    EXPECT_EQ(link.popCountIndex().Index, 4);
    EXPECT_EQ(world.data().popCount().Value, 5);
    EXPECT_EQ(link.popMultiplier().Value, 12);
    EXPECT_EQ(world.data().currency().Count, 17);
    // Against the touched pop on the ball's side: 0.75 + 0.5 from its centre.
    EXPECT_NEAR(link.position().Value.x, 1.0F, Tolerance);
    // The ball lies 0.5 from the pop in +z, which gives only the direction; the distance comes
    // from the two half sizes, so z = 1 + 1.25 = 2.25.
    EXPECT_NEAR(link.position().Value.z, 2.25F, Tolerance);
    EXPECT_EQ(link.scale().Value, glm::vec3(1.5F));
    EXPECT_EQ(link.asset().Name, "Pop");
    // A contact uses up the ball but not the pop, which stays available to other balls.
    EXPECT_FALSE(pop.isDestroyed());
}

struct ReachCase {
    const char* name;
    float distance;  // ball centre from a pop of scale 1
    bool touches;
};

class Reach : public testing::TestWithParam<ReachCase> {};

// For scale 1 the reach is 0.5 + 0.1 = 0.6 and the limit itself counts as a contact. A ball
// exactly at the centre gives no direction to place the new pop in, yet must still be used up and
// make one pop.
TEST_P(Reach, IsHalfThePopScalePlusATenthWhateverTheBallSize) {
    TestWorld world(TestWorld::Board());
    world.AddPop(glm::vec3(0.0F), 1.0F, 10);
    GameEntity& ball = world.AddBall(glm::vec3(GetParam().distance, 0.0F, 0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    BallPopCollideSystem system(world.contexts());

    system.Execute();

    EXPECT_EQ(ball.isDestroyed(), GetParam().touches);
    EXPECT_EQ(MadePops(world).size(), GetParam().touches ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(BallPopCollideSystem, Reach,
                         testing::Values(ReachCase{"Exactly", 0.6F, true},
                                         ReachCase{"AHairFarther", 0.6001F, false},
                                         ReachCase{"AtTheCentre", 0.0F, true}),
                         CaseName());

// Without walls the new pop, 1 across, would be centred 0.5 + 0.5 = 1 from the old one, in the
// ball's direction. The cases choose places where that would take it over an edge, except for the
// last one, where the board has room.
struct WallCase {
    const char* name;
    glm::ivec2 screen;
    glm::vec3 pop;   // a pop 1 across, as the new one
    glm::vec3 ball;  // in its reach, on the side towards a wall
    glm::vec3 made;
};

class AtTheWalls : public testing::TestWithParam<WallCase> {};

// The 9:16 board reaches 2.53125 to each side and 4.6 to each end.
TEST_P(AtTheWalls, ANewPopStaysWhollyOnTheBoard) {
    TestWorld world(TestWorld::Board().Screen(GetParam().screen));
    world.AddPop(GetParam().pop, 1.0F, 10);
    world.AddBall(GetParam().ball, glm::vec3(1.0F, 0.0F, 0.0F));
    BallPopCollideSystem system(world.contexts());

    system.Execute();

    const std::vector<GameEntity*> made = MadePops(world);
    ASSERT_EQ(made.size(), 1U);
    EXPECT_NEAR(made[0]->position().Value.x, GetParam().made.x, Tolerance);
    EXPECT_NEAR(made[0]->position().Value.z, GetParam().made.z, Tolerance);
}

// Keeping a pop of half size 0.5 on the board limits its centre to 2.53125 - 0.5 = 2.03125 in x
// and 4.6 - 0.5 = 4.1 in z. In the corner case the offset (-0.3, -0.4) has the direction (-0.6,
// -0.8), so the centre would be (-2.4, -4.7) and both axes are limited. On the wide screen 1.8 + 1
// = 2.8 is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    BallPopCollideSystem, AtTheWalls,
    testing::Values(
        WallCase{"BySideWall", {1080, 1920}, {1.8F, 0.0F, 0.0F}, {2.3F, 0.0F, 0.0F}, {2.03125F, 0.0F, 0.0F}},
        WallCase{"ByFarEnd", {1080, 1920}, {0.0F, 0.0F, 3.9F}, {0.0F, 0.0F, 4.4F}, {0.0F, 0.0F, 4.1F}},
        WallCase{"InANearCorner",
                 {1080, 1920},
                 {-1.8F, 0.0F, -3.9F},
                 {-2.1F, 0.0F, -4.3F},
                 {-2.03125F, 0.0F, -4.1F}},
        WallCase{"OnAWideScreensWiderBoard",
                 {900, 600},
                 {1.8F, 0.0F, 0.0F},
                 {2.3F, 0.0F, 0.0F},
                 {2.8F, 0.0F, 0.0F}}),
    CaseName());

// The ball is 0.5 from the first pop and 0.2 from the second, both within the reach of 0.6. The
// far larger multiplier of the second shows which was taken: 12 comes from 10, whereas 1000 would
// give 1200.
TEST(BallPopCollideSystem, ABallInReachOfTwoPopsTouchesOnlyTheFirstInGroupOrder) {
    TestWorld world(TestWorld::Board());
    world.AddPop(glm::vec3(-0.5F, 0.0F, 0.0F), 1.0F, 10);
    world.AddPop(glm::vec3(0.2F, 0.0F, 0.0F), 1.0F, 1000);
    world.AddBall(glm::vec3(0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    BallPopCollideSystem system(world.contexts());

    system.Execute();

    const std::vector<GameEntity*> made = MadePops(world);
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0]->popMultiplier().Value, 12) << "the first pop of the group, not the nearer one";
}

// Guards against a chain running through several links in one Execute: the second ball is 1.5 from
// the old pop but only 0.5 from the one made at x = 1, so it must survive the first call.
TEST(BallPopCollideSystem, APopMadeThisFrameIsTouchedFromTheNextFrameOn) {
    TestWorld world(TestWorld::Board());
    world.AddPop(glm::vec3(0.0F), 1.0F, 10);
    GameEntity& first = world.AddBall(glm::vec3(0.5F, 0.0F, 0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    // Out of the old pop's reach, inside the new one's (made at x = 1).
    GameEntity& second = world.AddBall(glm::vec3(1.5F, 0.0F, 0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    BallPopCollideSystem system(world.contexts());

    system.Execute();
    EXPECT_TRUE(first.isDestroyed());
    EXPECT_FALSE(second.isDestroyed());

    // The first ball is still only flagged, as no cleanup has run. The collected count of 2 below
    // shows that it is not used a second time.
    system.Execute();
    EXPECT_TRUE(second.isDestroyed());
    const std::vector<GameEntity*> made = MadePops(world);
    ASSERT_EQ(made.size(), 2U);
    EXPECT_EQ(made[1]->popMultiplier().Value, 14);  // 1.2 x 12 = 14.4, truncated
    EXPECT_EQ(made[1]->popCountIndex().Index, 1);
    // Both links pay out their own multiplier: 12 + 14 = 26.
    EXPECT_EQ(world.data().currency().Count, 26);
    EXPECT_EQ(world.data().collectedBallCount().Value, 2);
}

// All three balls are 0.5 from the same pop, so the search must not stop at the first ball or
// treat the pop as spent.
TEST(BallPopCollideSystem, SeveralBallsOnOnePopEachMakeTheirOwnPop) {
    TestWorld world(TestWorld::Board());
    world.AddPop(glm::vec3(0.0F), 1.0F, 0);
    world.AddBall(glm::vec3(0.5F, 0.0F, 0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    world.AddBall(glm::vec3(-0.5F, 0.0F, 0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    world.AddBall(glm::vec3(0.0F, 0.0F, 0.5F), glm::vec3(1.0F, 0.0F, 0.0F));
    BallPopCollideSystem system(world.contexts());

    system.Execute();

    EXPECT_EQ(MadePops(world).size(), 3U);
    EXPECT_EQ(world.data().collectedBallCount().Value, 3);
    // A pop worth nothing makes pops worth nothing.
    EXPECT_EQ(world.data().currency().Count, 0);
}

// 1.2 x (max - 10) is beyond the 32-bit range, and so is adding the result to max - 5 coins. Both
// must stop at max, since signed overflow is undefined behaviour in C++.
TEST(BallPopCollideSystem, MultipliersAndCoinsSaturateInsteadOfWrapping) {
    TestWorld world(TestWorld::Board());
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    world.data().ReplaceCurrency(max - 5);
    world.AddPop(glm::vec3(0.0F), 1.0F, max - 10);
    world.AddBall(glm::vec3(0.5F, 0.0F, 0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    BallPopCollideSystem system(world.contexts());

    system.Execute();

    const std::vector<GameEntity*> made = MadePops(world);
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0]->popMultiplier().Value, max);
    EXPECT_EQ(world.data().currency().Count, max);
}

TEST(BallPopCollideSystem, TheFirstContactReleasesTheTutorialFreezeInTheSameFrame) {
    TestWorld world(TestWorld::Board());
    world.game().SetFinger(-2);
    GameEntity& pop = world.AddPop(glm::vec3(0.0F), 1.0F, 10, 2.0F);
    world.AddBall(glm::vec3(0.5F, 0.0F, 0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    BallPopCollideSystem contact(world.contexts());
    PopTimerSystem timers(world.contexts(), world.engine().time());

    world.BeginFrame(0.5F);
    contact.Execute();
    timers.Execute();

    EXPECT_EQ(world.game().finger().Index, -1);
    EXPECT_NEAR(pop.popTimer().Timer, 1.5F, Tolerance);
}

}  // namespace
