/*
 * Checks what happens once the last live pop is gone: the stage is decided, the stage change makes
 * an analytics event, the finished event advances the level number, and the saved and live data
 * follow. LevelEndWorld runs these systems in pipeline order, so a burst flagged before a frame
 * has its whole effect within that frame. Tests create entities, flag some as destroyed, run one
 * frame and then read the stage, the event counts, the Registry and the contexts.
 */
#include <limits>

#include <gtest/gtest.h>

#include "generated/GameCleanupSystems.h"
#include "level/AdjustLevelSystem.h"
#include "level/CheckForLevelEndSystem.h"
#include "level/LevelProgressSystem.h"
#include "level/LevelStageSystem.h"
#include "persistence/Registry.h"
#include "support/TestWorld.h"

namespace {

// The end-of-level part of the per-frame pipeline, in its order. Analytics events
// are kept (no reporter, no analytics cleanup) so the tests can count them.
class LevelEndWorld {
  public:
    // Saves the level number before copying it into the data context, so both start equal. Setting
    // the stage is itself a change that makes an event, such as LevelStarted for GameStage; the
    // frame run here lets that happen, and the events are then dropped so that a test counts from
    // zero.
    explicit LevelEndWorld(Stage stage, std::int32_t levelNo = 0) : world(TestWorld::Options().Seed(5)) {
        Contexts& contexts = world.contexts();
        Registry::LevelNo(levelNo);
        world.systems().Add<CheckForLevelEndSystem>(contexts);
        world.systems().Add<LevelStageSystem>(contexts);
        world.systems().Add<LevelProgressSystem>(contexts);
        world.systems().Add<AdjustLevelSystem>(contexts);
        world.systems().Add<GameCleanupSystems>(contexts);
        contexts.data().ReplaceLevelNumber(Registry::LevelNo());
        contexts.data().ReplaceCurrency(0);
        contexts.level().ReplaceLevelStage(stage);
        world.Frame();
        // Only what follows counts.
        contexts.analytics().DestroyAllEntities();
    }

    // Takes a plain function pointer, so the lambdas passed in must not capture anything. The
    // shape adds the component that makes the new entity a ball, a live pop or a tray pop.
    GameEntity& Make(void (*shape)(GameEntity&)) {
        GameEntity* entity = world.contexts().game().CreateEntity();
        shape(*entity);
        return *entity;
    }
    GameEntity& Ball() {
        return Make([](GameEntity& e) { e.AddBall(0); });
    }
    GameEntity& Pop() {
        return Make([](GameEntity& e) { e.AddPop(1); });
    }
    GameEntity& TrayPop() {
        return Make([](GameEntity& e) { e.AddPopToCarry(0); });
    }

    Stage stage() { return world.contexts().level().levelStage().Stage; }

    // Gives the number of events with this flag since construction, over all frames run, because
    // nothing here removes them.
    int Events(const ecs::Matcher& flag) { return world.contexts().analytics().GetGroup(flag).count(); }

    TestWorld world;
};

TEST(CheckForLevelEndSystem, DecidesTheLevelWhenTheLastPopBursts) {
    struct Case {
        const char* name;
        Stage stage;
        int balls;
        int trayPops;
        int otherPops;
        Stage expected;
    };
    const Case cases[] = {
        {"no ball left: won", Stage::GameStage, 0, 1, 0, Stage::FinishComplete},
        {"no ball, no tray: won", Stage::GameStage, 0, 0, 0, Stage::FinishComplete},
        {"balls left, tray empty: lost", Stage::GameStage, 2, 0, 0, Stage::FinishFail},
        {"balls left, a pop still to place: play on", Stage::GameStage, 2, 1, 0, Stage::GameStage},
        {"another pop still live: play on", Stage::GameStage, 0, 0, 1, Stage::GameStage},
        {"bursts while the board is cleared count for nothing", Stage::MainMenu, 0, 0, 0, Stage::MainMenu},
        {"nor after the level has ended", Stage::FinishFail, 0, 0, 0, Stage::FinishFail},
    };
    for (const Case& c : cases) {
        LevelEndWorld level(c.stage);
        for (int i = 0; i < c.balls; ++i) {
            level.Ball();
        }
        for (int i = 0; i < c.trayPops; ++i) {
            level.TrayPop();
        }
        for (int i = 0; i < c.otherPops; ++i) {
            level.Pop();
        }
        // This is the burst that sets off the decision. It is flagged before the frame, so the
        // pops still live are just those from otherPops: with 0 the level is decided by balls and
        // tray, with 1 play goes on.
        level.Pop().isDestroyed(true);
        level.world.Frame();
        EXPECT_EQ(level.stage(), c.expected) << c.name;
    }
}

TEST(CheckForLevelEndSystem, EntitiesFlaggedDestroyedDoNotCountAsLeft) {
    LevelEndWorld level(Stage::GameStage);
    level.Ball().isDestroyed(true);     // absorbed in this frame
    level.TrayPop().isDestroyed(true);  // the pop just placed from the tray
    level.Pop().isDestroyed(true);
    level.world.Frame();
    // Had the flagged ball and tray pop been counted, this would be a ball left with a pop still
    // to place, and the stage would have stayed at GameStage.
    EXPECT_EQ(level.stage(), Stage::FinishComplete);
}

TEST(CheckForLevelEndSystem, TwoLastPopsInOneFrameCompleteTheLevelOnceAndAdvanceIt) {
    // Level 2, a filled slot, a multiplier level and coins give the reset something to change;
    // with starting values its effect could not be seen.
    LevelEndWorld level(Stage::GameStage, 2);
    Contexts& contexts = level.world.contexts();
    Registry::SetMergeSlotLevel(0, 3);
    Registry::MultiplierLevel(2);
    contexts.data().ReplaceCurrency(4000);

    level.Pop().isDestroyed(true);
    level.Pop().isDestroyed(true);
    level.world.Frame();

    EXPECT_EQ(level.stage(), Stage::FinishComplete);
    // Two pops burst, but the frame decides the level once, so there is one event and the number
    // goes from 2 to 3, not to 4.
    EXPECT_EQ(level.Events(AnalyticsMatcher::LevelFinished()), 1);
    // One reset: a second would have locked slot 0, which the first left open.
    EXPECT_EQ(Registry::GetMergeSlotLevel(0), -1);
    // The reset saw the level being left, before it was advanced.
    EXPECT_EQ(Registry::GetMergeSlotLevel(3), 2);
    EXPECT_EQ(contexts.data().currency().Count, 0);
    EXPECT_EQ(Registry::MultiplierLevel(), 0);
    EXPECT_EQ(Registry::LevelNo(), 3);
    EXPECT_EQ(contexts.data().levelNumber().Number, 3);
    // Compares addresses: the config in play must be the level set's own entry for level 3, not an
    // equal one.
    EXPECT_EQ(contexts.config().levelConfig().value, &level.world.levelSet().GetLevelConfig(3));
}

TEST(CheckForLevelEndSystem, ALostLevelKeepsCoinsUpgradesSlotsAndTheLevelNumber) {
    LevelEndWorld level(Stage::GameStage, 1);
    Contexts& contexts = level.world.contexts();
    Registry::SetMergeSlotLevel(0, 3);
    Registry::PopTimeLevel(2);
    contexts.data().ReplaceCurrency(750);
    // A ball left and no pop in the tray make the burst below a loss.
    level.Ball();

    level.Pop().isDestroyed(true);
    level.world.Frame();

    EXPECT_EQ(level.stage(), Stage::FinishFail);
    EXPECT_EQ(level.Events(AnalyticsMatcher::LevelFailed()), 1);
    EXPECT_EQ(level.Events(AnalyticsMatcher::LevelFinished()), 0);
    EXPECT_EQ(contexts.data().currency().Count, 750);
    EXPECT_EQ(Registry::PopTimeLevel(), 2);
    EXPECT_EQ(Registry::GetMergeSlotLevel(0), 3);
    EXPECT_EQ(Registry::LevelNo(), 1);
    EXPECT_EQ(contexts.data().levelNumber().Number, 1);
}

TEST(LevelStageSystem, OnlyPlayAndTheTwoEndingsMakeLevelEvents) {
    struct Case {
        Stage stage;
        int started;
        int finished;
        int failed;
    };
    const Case cases[] = {
        {Stage::GameStage, 1, 0, 0}, {Stage::FinishComplete, 0, 1, 0}, {Stage::FinishFail, 0, 0, 1},
        {Stage::MainMenu, 0, 0, 0},  {Stage::LevelEnd, 0, 0, 0},       {Stage::Restart, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Begins in a stage that makes no event, then switches to the stage under test, so the
        // counts come from that one change.
        LevelEndWorld level(Stage::MainMenu);
        level.world.contexts().level().ReplaceLevelStage(c.stage);
        level.world.Frame();
        const int stage = static_cast<int>(c.stage);
        EXPECT_EQ(level.Events(AnalyticsMatcher::LevelStarted()), c.started) << "stage " << stage;
        EXPECT_EQ(level.Events(AnalyticsMatcher::LevelFinished()), c.finished) << "stage " << stage;
        EXPECT_EQ(level.Events(AnalyticsMatcher::LevelFailed()), c.failed) << "stage " << stage;
    }
}

TEST(LevelProgressSystem, OnlyAFinishedLevelAdvancesAndTheNumberStopsAtTheLimit) {
    LevelEndWorld level(Stage::GameStage);
    AnalyticsContext& analytics = level.world.contexts().analytics();
    // The events are created by hand, without a stage change, to test the progress system by
    // itself. None of these three may move the number from 0.
    analytics.CreateEntity()->isLevelStarted(true);
    analytics.CreateEntity()->isLevelFailed(true);
    analytics.CreateEntity()->isLevelRestarted(true);
    level.world.Frame();
    EXPECT_EQ(Registry::LevelNo(), 0);

    Registry::LevelNo(Registry::MaxLevelNo);
    analytics.CreateEntity()->isLevelFinished(true);
    level.world.Frame();
    EXPECT_EQ(Registry::LevelNo(), Registry::MaxLevelNo);
    // The data context was given 0 at construction, so finding the limit here shows that the
    // finished event was handled and its number passed on, even though the saved number could not
    // rise.
    EXPECT_EQ(level.world.contexts().data().levelNumber().Number, Registry::MaxLevelNo);
}

}  // namespace
