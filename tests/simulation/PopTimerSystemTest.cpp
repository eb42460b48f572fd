/*
 * Checks how one Execute lowers a pop's timer by the frame time, shrinks the pop near its end and
 * flags it destroyed at zero. BeginFrame sets the frame time, so it comes before each Execute. The
 * finger state in the game context decides whether the timers run at all.
 */
#include "simulation/PopTimerSystem.h"

#include <gtest/gtest.h>

#include "CaseName.h"
#include "support/TestWorld.h"

namespace {

struct TimerCase {
    const char* name;
    float timer;
    float timerAfter;
    float scaleAfter;  // base pop size 1; the pop starts at the upgraded size 1.5
    bool destroyed;
};

class PopLife : public testing::TestWithParam<TimerCase> {};

TEST_P(PopLife, RunsDownShrinksFromTheBaseSizeAndBursts) {
    TestWorld world(TestWorld::Board());
    GameEntity& pop = world.AddPop(glm::vec3(0.0F), 1.5F, 10, GetParam().timer);
    PopTimerSystem system(world.contexts(), world.engine().time());

    world.BeginFrame(0.1F);
    system.Execute();

    EXPECT_NEAR(pop.popTimer().Timer, GetParam().timerAfter, 1e-6F);
    EXPECT_NEAR(pop.scale().Value.x, GetParam().scaleAfter, 1e-6F);
    EXPECT_EQ(pop.scale().Value.x, pop.scale().Value.z);
    EXPECT_EQ(pop.isDestroyed(), GetParam().destroyed);
}

// LastStretch has 0.15 left and a scale of 0.75, while Living with 0.9 left keeps its 1.5. RunsOut
// stops at 0, not at 0.05 - 0.1 = -0.05.
INSTANTIATE_TEST_SUITE_P(PopTimerSystem, PopLife,
                         testing::Values(TimerCase{"Living", 1.0F, 0.9F, 1.5F, false},
                                         TimerCase{"LastStretch", 0.25F, 0.15F, 0.75F, false},
                                         TimerCase{"RunsOut", 0.05F, 0.0F, 0.0F, true},
                                         TimerCase{"EndsExactly", 0.1F, 0.0F, 0.0F, true}),
                         CaseName());

TEST(PopTimerSystem, LivesStandStillWhileTheFirstPlacementTutorialWaits) {
    TestWorld world(TestWorld::Board());
    GameEntity& pop = world.AddPop(glm::vec3(0.0F), 1.0F, 10, 0.15F);
    world.game().SetFinger(-2);
    PopTimerSystem system(world.contexts(), world.engine().time());

    world.BeginFrame(0.1F);
    system.Execute();
    // Had the timer run, 0.05 would be left and the pop would be shrinking, so the unchanged scale
    // is a check too.
    EXPECT_EQ(pop.popTimer().Timer, 0.15F);
    EXPECT_EQ(pop.scale().Value, glm::vec3(1.0F));

    world.game().finger().Index = -1;
    world.BeginFrame(0.1F);
    system.Execute();
    EXPECT_NEAR(pop.popTimer().Timer, 0.05F, 1e-6F);
}

}  // namespace
