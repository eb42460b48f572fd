/*
 * Counts how often the system asks its store for a checkpoint. The store reports into a local
 * counter, which is read after each frame and is never reset, so the expected values add up over
 * the test.
 */
#include "services/LevelEndCheckpointSystem.h"

#include <gtest/gtest.h>

#include "generated/AnalyticsCleanupSystems.h"
#include "support/CheckpointCountingStore.h"
#include "support/TestWorld.h"

namespace {

TEST(LevelEndCheckpointSystem, OneCheckpointForEachFrameThatEndsALevelAndNoneForOtherEvents) {
    TestWorld world;
    int checkpoints = 0;
    CheckpointCountingStore store(checkpoints);
    world.systems().Add<LevelEndCheckpointSystem>(world.contexts(), store);
    world.systems().Add<AnalyticsCleanupSystems>(world.contexts());
    const auto event = [&] { return world.contexts().analytics().CreateEntity(); };

    event()->isLevelStarted(true);
    event()->isLevelRestarted(true);
    world.Frame();
    EXPECT_EQ(checkpoints, 0);

    event()->isLevelFinished(true);
    world.Frame();
    EXPECT_EQ(checkpoints, 1);

    // Two endings in one frame share a checkpoint: the count goes from 1 to 2, not to 3.
    event()->isLevelFailed(true);
    event()->isLevelFinished(true);
    world.Frame();
    EXPECT_EQ(checkpoints, 2);

    world.Frame();
    EXPECT_EQ(checkpoints, 2);
}

}  // namespace
