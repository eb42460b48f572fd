/*
 * Steps the system until a short-lived entity is flagged destroyed, and checks that this happens
 * on the step that brings its remaining time to zero or below.
 */
#include "simulation/DelayedDestroySystem.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

TEST(DelayedDestroySystem, FlagsTheEntityAtTheFirstFixedStepThatRunsItsTimeOut) {
    TestWorld world(TestWorld::Board());
    GameEntity& sound = *world.game().CreateEntity();
    sound.isSound(true);
    sound.AddDelayedDestroy(1.5F);
    GameEntity& longer = *world.game().CreateEntity();
    longer.AddDelayedDestroy(10.0F);
    DelayedDestroySystem system(world.contexts(), world.engine().time());

    int steps = 0;
    float before = sound.delayedDestroy().Time;
    // The cap of 200 ends the loop even if the flag never comes.
    while (!sound.isDestroyed() && steps < 200) {
        before = sound.delayedDestroy().Time;
        system.Execute();
        ++steps;
    }

    ASSERT_TRUE(sound.isDestroyed());
    EXPECT_GT(before, 0.0F);
    EXPECT_LE(sound.delayedDestroy().Time, 0.0F);
    // 1.5 / 0.02 is 75 steps; the tolerance allows one step of rounding.
    EXPECT_NEAR(static_cast<float>(steps) * 0.02F, 1.5F, 0.021F);
    EXPECT_FALSE(longer.isDestroyed());
    EXPECT_NEAR(longer.delayedDestroy().Time, 10.0F - static_cast<float>(steps) * 0.02F, 1e-4F);
}

}  // namespace
