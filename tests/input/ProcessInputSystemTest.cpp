/*
 * Plays pointer gestures on a board and checks what becomes of the pops waiting in the tray. A
 * press over a tray pop makes it the moving one, holds carry it ahead of the finger, and a release
 * turns it into a live, numbered pop with a timer and a size. Each phase depends on the one
 * before: without a successful press, holds and releases do nothing. The later cases build a world
 * for each value, to cover the tutorial step and the stages in which the pointer is ignored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "input/ProcessInputSystem.h"
#include "persistence/Registry.h"
#include "support/TestWorld.h"

namespace {

const glm::vec3 TraySpot{0.35F, 0.2F, -3.5F};

class ProcessInputSystemTest : public ::testing::Test {
  protected:
    std::vector<GameEntity*> LivePops() { return world.With(GameMatcher::Pop()); }
    // Sounds of earlier frames are still present in this world, so this is a running total for the
    // test, not a count for the last frame.
    std::size_t SoundCount() { return world.With(GameMatcher::Sound()).size(); }

    TestWorld world{TestWorld::Board(TestWorld::Systems::Input)};
};

TEST_F(ProcessInputSystemTest, PressOverATrayPopPicksItUpWithASound) {
    GameEntity& tray = world.AddPopToCarry(TraySpot, 3, 12);
    world.AddPopToCarry({-0.35F, 0.2F, -3.5F}, 1, 10);

    // The press lands 0.1 beside the pop's centre and 0.8 from the other pop, so the nearer one
    // must be found without an exact hit.
    world.Press(TraySpot + glm::vec3(0.1F, 0.0F, 0.0F));
    EXPECT_EQ(world.game().popMovingEntity(), &tray);
    ASSERT_EQ(SoundCount(), 1U);
    GameEntity& sound = *world.With(GameMatcher::Sound()).front();
    EXPECT_EQ(sound.asset().Name, "Sound01");
    EXPECT_EQ(sound.position().Value, glm::vec3(0.0F));
}

TEST_F(ProcessInputSystemTest, PressAwayFromEveryTrayPopPicksNothing) {
    world.AddPopToCarry(TraySpot, 3, 12);
    // The same x as the tray pop but 3.5 further along z, so matching on x alone would wrongly
    // pick it up.
    world.Press({0.35F, 0.0F, 0.0F});
    EXPECT_FALSE(world.game().isPopMoving());
    EXPECT_EQ(SoundCount(), 0U);
}

TEST_F(ProcessInputSystemTest, ACarriedPopFloatsOneUnitBeyondTheFingerUpToTheCapAndWhollyOnTheBoard) {
    struct Case {
        glm::vec3 finger;
        glm::vec3 pop;
    };
    // Pops 1 across; the 9:16 board reaches 2.53125 to each side and 4.6 to each end.
    const Case cases[] = {
        {{0.5F, 0.0F, -2.0F}, {0.5F, 0.0F, -1.0F}},
        {{-1.0F, 0.0F, 2.5F}, {-1.0F, 0.0F, 3.5F}},
        {{1.2F, 0.0F, 4.5F}, {1.2F, 0.0F, 4.1F}},
        {{2.5F, 0.0F, 0.0F}, {2.03125F, 0.0F, 1.0F}},
        {{-2.9F, 0.0F, -2.0F}, {-2.03125F, 0.0F, -1.0F}},
    };
    GameEntity& tray = world.AddPopToCarry(TraySpot, 3, 12);
    world.Press(TraySpot);
    // A pop 1 across keeps its centre 0.5 inside the edges. Finger z 4.5 asks for 5.5 and gets 4.6
    // - 0.5 = 4.1; finger x 2.5 gets 2.53125 - 0.5 = 2.03125. The one press above serves all
    // cases, since each hold places the pop afresh from the finger.
    for (const Case& c : cases) {
        world.Hold(c.finger);
        const glm::vec3 at = tray.position().Value;
        EXPECT_NEAR(at.x, c.pop.x, 1e-4F) << "finger " << c.finger.x << "," << c.finger.z;
        EXPECT_EQ(at.y, 0.0F);
        EXPECT_NEAR(at.z, c.pop.z, 1e-4F) << "finger " << c.finger.x << "," << c.finger.z;
    }
}

TEST(ProcessInputSystem, TheCarryCapHoldsWhenThePopIsSmallEnoughToGoFurther) {
    // Pops 0.5 across: the board's end would allow 4.35.
    TestWorld small_pops(TestWorld::Board(TestWorld::Systems::Input).Adjust([](GameConfigData& config) {
        config.basePopSize = 0.5F;
    }));
    GameEntity& tray = small_pops.AddPopToCarry(TraySpot, 3, 12);
    small_pops.Press(TraySpot);
    // The finger asks for z 5, beyond both limits. The board would stop the pop at 4.6 - 0.25 =
    // 4.35, so ending at MaxCarryZ shows that the lower cap decides.
    small_pops.Hold({0.0F, 0.0F, 4.0F});
    EXPECT_NEAR(tray.position().Value.z, ProcessInputSystem::MaxCarryZ, 1e-4F);
}

TEST_F(ProcessInputSystemTest, HoldingWithoutACarriedPopMovesNothing) {
    GameEntity& tray = world.AddPopToCarry(TraySpot, 3, 12);
    // This press misses the tray, so the hold that follows has no pop to carry.
    world.Press({2.0F, 0.0F, 2.0F});
    world.Hold({0.0F, 0.0F, 0.0F});
    EXPECT_EQ(tray.position().Value, TraySpot);
}

TEST_F(ProcessInputSystemTest, ReleasePutsTheCarriedPopDownAsALivePop) {
    // The two levels differ so that mixing them up would show: size level 2 gives 1.5 and time
    // level 1 gives 3.9, while swapped they would give 1.25 and 4.4.
    Registry::PopSizeLevel(2);
    Registry::PopTimeLevel(1);
    world.AddPopToCarry(TraySpot, 3, 12);
    world.Press(TraySpot);
    world.Hold({0.5F, 0.0F, -1.0F});
    world.Release({0.5F, 0.0F, -1.0F});

    EXPECT_TRUE(world.With(GameMatcher::PopToCarry()).empty());
    EXPECT_TRUE(world.contexts().data().isFirstInput());
    // One sound from picking the pop up and one from putting it down.
    EXPECT_EQ(SoundCount(), 2U);
    const std::vector<GameEntity*> pops = LivePops();
    ASSERT_EQ(pops.size(), 1U);
    const GameEntity& pop = *pops.front();
    EXPECT_EQ(pop.pop().Index, 3);
    EXPECT_EQ(pop.popMultiplier().Value, 12);
    EXPECT_EQ(pop.popCountIndex().Index, 0);
    // 3 s + 0.5 s per level + 0.4 s; 1 + 0.25 per level.
    EXPECT_FLOAT_EQ(pop.popTimer().Timer, 3.9F);
    EXPECT_EQ(pop.scale().Value, glm::vec3(1.5F));
    // The finger was at z -1 and the pop floats one unit beyond it, so it lands at 0.
    EXPECT_NEAR(pop.position().Value.z, 0.0F, 1e-4F);
    EXPECT_NEAR(pop.position().Value.x, 0.5F, 1e-4F);
    EXPECT_EQ(pop.asset().Name, "Pop");
    EXPECT_EQ(world.contexts().data().popCount().Value, 1);
}

TEST_F(ProcessInputSystemTest, PressThenReleaseLeavesThePopAtTheTraySpot) {
    world.AddPopToCarry(TraySpot, 0, 10);
    world.Press(TraySpot);
    // The release is away from the tray, but only a hold moves the pop; with none in between it
    // goes live where it was picked up.
    world.Release({1.0F, 0.0F, 1.0F});
    ASSERT_EQ(LivePops().size(), 1U);
    EXPECT_EQ(LivePops().front()->position().Value, TraySpot);
}

TEST_F(ProcessInputSystemTest, PlacedPopsAreNumberedInOrderOfPlacement) {
    const glm::vec3 spots[] = {{-0.7F, 0.2F, -3.5F}, {0.0F, 0.2F, -3.5F}, {0.7F, 0.2F, -3.5F}};
    for (const glm::vec3& spot : spots) {
        world.AddPopToCarry(spot, 0, 10);
    }
    for (int i = 0; i < 3; ++i) {
        world.Press(spots[i]);
        // Finger z i puts the pop at i + 1: the first lands at 1 with index 0, the third at 3 with
        // index 2. The z therefore tells which placement a pop came from, and the check below
        // needs no particular order from LivePops.
        world.Hold({spots[i].x, 0.0F, static_cast<float>(i)});
        world.Release({spots[i].x, 0.0F, static_cast<float>(i)});
    }
    for (GameEntity* pop : LivePops()) {
        EXPECT_EQ(static_cast<float>(pop->popCountIndex().Index) + 1.0F, std::round(pop->position().Value.z))
            << "x " << pop->position().Value.x;
    }
    EXPECT_EQ(LivePops().size(), 3U);
    EXPECT_EQ(world.contexts().data().popCount().Value, 3);
}

TEST_F(ProcessInputSystemTest, ReleaseWithoutACarriedPopPlacesNothing) {
    world.AddPopToCarry(TraySpot, 0, 10);
    world.Press({2.0F, 0.0F, 2.0F});
    // The finger comes up right over the tray pop, which must not matter because the press did not
    // pick it up.
    world.Release(TraySpot);
    EXPECT_TRUE(LivePops().empty());
    EXPECT_FALSE(world.contexts().data().isFirstInput());
    EXPECT_EQ(SoundCount(), 0U);
}

// One engine lives at a time, so the cases below build their own worlds.
TEST(ProcessInputSystemStepsTest, TheFirstPlacementEndsTheFirstTutorialStepOnly) {
    struct Case {
        std::int32_t before;
        std::int32_t after;
        bool tutorialDone;
    };
    // Step 0 jumps to -2 and marks the tutorial as done. Steps -1 and 2 must stay as they are,
    // though the same placement happens in each case.
    for (const Case c : {Case{0, -2, true}, Case{-1, -1, false}, Case{2, 2, false}}) {
        TestWorld fresh(TestWorld::Board(TestWorld::Systems::Input));
        fresh.game().SetFinger(c.before);
        fresh.AddPopToCarry(TraySpot, 0, 10);
        fresh.Press(TraySpot);
        fresh.Release(TraySpot);
        EXPECT_EQ(fresh.game().finger().Index, c.after) << "step " << c.before;
        EXPECT_EQ(Registry::GameTutorial(), c.tutorialDone) << "step " << c.before;
    }
}

TEST(ProcessInputSystemStagesTest, OutsidePlayThePointerChangesNothing) {
    for (const Stage stage : {Stage::LevelEnd, Stage::Restart, Stage::FinishComplete, Stage::FinishFail}) {
        TestWorld fresh(TestWorld::Board(TestWorld::Systems::Input));
        GameEntity& tray = fresh.AddPopToCarry(TraySpot, 0, 10);
        // The stage changes after the tray is filled, so the gesture below meets a pop it could
        // pick up and only the stage stands in its way.
        fresh.contexts().level().ReplaceLevelStage(stage);
        fresh.Press(TraySpot);
        fresh.Hold({0.0F, 0.0F, 0.0F});
        fresh.Release({0.0F, 0.0F, 0.0F});
        EXPECT_FALSE(fresh.game().isPopMoving()) << static_cast<int>(stage);
        EXPECT_EQ(tray.position().Value, TraySpot) << static_cast<int>(stage);
        EXPECT_FALSE(tray.isDestroyed()) << static_cast<int>(stage);
        EXPECT_EQ(fresh.With(GameMatcher::Pop()).size(), 0U) << static_cast<int>(stage);
    }
}

TEST(ProcessInputSystemStagesTest, WithoutAStageThePointerChangesNothing) {
    TestWorld world{TestWorld::Board(TestWorld::Systems::Input)};
    GameEntity& tray = world.AddPopToCarry(TraySpot, 0, 10);
    // The component is taken away altogether, so the system has to cope with there being no stage
    // to read, not just with a different one.
    world.contexts().level().RemoveLevelStage();
    world.Press(TraySpot);
    world.Release(TraySpot);
    EXPECT_FALSE(tray.isDestroyed());
    EXPECT_TRUE(world.With(GameMatcher::Pop()).empty());
}

}  // namespace
