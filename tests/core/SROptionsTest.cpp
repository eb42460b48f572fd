/*
 * Drives a development build of the game through its debug console page and checks that options,
 * actions and readouts act on the real game state. A write or action goes through the page, then
 * the test looks at Registry for what is stored and at the contexts for what the running game
 * holds. Some effects are expected at once and others only after a few frames, so the place of
 * each Frames call is part of what is checked. A last test starts a release build and expects no
 * console page.
 */
#include "core/SROptions.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/debug/DebugConsole.h"
#include "engine/debug/DebugOptions.h"
#include "engine/input/Input.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"
#include "support/TestWorld.h"

namespace {

// A development build of the whole game, headless, driven through its console page.
class SROptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world_ = std::make_unique<TestWorld>(
            TestWorld::Options().Config(TestData::kShipped).Seed(7U).Run(TestWorld::Systems::Game));
        controller_ = &world_->StartGame({true, true});
        // Two frames let the first level get built, so that tests begin in GameStage.
        Frames(2);
    }

    void TearDown() override { world_.reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world_->engine().input().BeginFrame();
            world_->engine().RunFrame(engine::HeadlessBackend::kFrameSeconds);
        }
    }

    engine::DebugOptions& page() { return world_->engine().debugConsole().options(); }
    const engine::DebugOptions::IntProperty& Property(const char* name) {
        const auto* property = page().FindProperty(name);
        EXPECT_NE(property, nullptr) << name;
        return *property;
    }
    // ASSERT_NE returns from the function it stands in, which must be void. A missing action
    // therefore ends Run before the call through the null pointer, but the calling test carries
    // on.
    void Run(const char* action) {
        const auto* found = page().FindAction(action);
        ASSERT_NE(found, nullptr) << action;
        found->run();
    }
    // Read from the context on each call, so a test sees the stage as it is now, before or after
    // running frames.
    Stage stage() { return world_->contexts().level().levelStage().Stage; }

    // Owns the engine, the contexts and the controller; controller_ below only borrows from it and
    // is not to be used after TearDown.
    std::unique_ptr<TestWorld> world_;
    GameController* controller_ = nullptr;
};

}  // namespace

TEST_F(SROptionsTest, TheConsoleStartsWithTheGamesPageOfOptionsAndReadouts) {
    EXPECT_TRUE(world_->engine().debugConsole().started());
    EXPECT_FALSE(world_->engine().debugConsole().visible());
    ASSERT_NE(controller_->developmentOptions(), nullptr);

    struct Row {
        const char* name = nullptr;
        const char* displayName = nullptr;
        const char* category = nullptr;
        // An empty optional stands for an option without a limit, as with Coins; LevelNo is held
        // to 1 to 75.
        std::optional<int> minimum, maximum;
    };
    for (const Row& row : {Row{"LevelNo", "Level", "Set Level", 1, 75}, Row{"GameMode", "GameMode", "", 0, 2},
                           Row{"Coins", "Coins", "Economy", std::nullopt, std::nullopt}}) {
        const auto& property = Property(row.name);
        EXPECT_EQ(property.displayName, row.displayName);
        EXPECT_EQ(property.category, row.category);
        EXPECT_EQ(property.minimum, row.minimum) << row.name;
        EXPECT_EQ(property.maximum, row.maximum) << row.name;
    }
    for (const Row& row :
         {Row{"ProgressGame", "ProgressGame", "Level", {}, {}}, Row{"Restart", "Restart", "Settings", {}, {}},
          Row{"OpenCompletePanel", "OpenCompletePanel", "Settings", {}, {}},
          Row{"OpenFailPanel", "OpenFailPanel", "Settings", {}, {}},
          Row{"ResetData", "Reset Data", "Settings", {}, {}}}) {
        const auto* action = page().FindAction(row.name);
        ASSERT_NE(action, nullptr) << row.name;
        EXPECT_EQ(action->displayName, row.displayName);
        EXPECT_EQ(action->category, row.category);
    }

    // One count per context, then the stage, each as the game holds it now.
    const auto& readouts = page().readouts();
    ASSERT_EQ(readouts.size(), 11U);
    std::string text;
    // The readout writes into the caller's string, which is used again for the stage below.
    readouts[4].text(text);
    EXPECT_EQ(readouts[4].label, "Game entities");
    EXPECT_EQ(text, std::to_string(world_->contexts().game().count()));
    EXPECT_GT(world_->contexts().game().count(), 0);
    readouts.back().text(text);
    EXPECT_EQ(readouts.back().label, "Stage");
    EXPECT_EQ(text, "GameStage");
}

TEST_F(SROptionsTest, SettingTheLevelStoresTheValueShowsOneMoreAndBuildsThatLevel) {
    std::vector<std::string> changed;
    // Records the name passed with each change, to show that one write gives exactly one
    // notification.
    controller_->developmentOptions()->OnPropertyChanged([&](std::string_view name) { changed.emplace_back(name); });
    for (const int level : {1, 3}) {
        SCOPED_TRACE(level);
        // Writing and reading differ by one: writing 3 stores 3, but the option then reads 4,
        // because the display counts levels from one while the stored number counts from zero.
        engine::DebugOptions::Write(Property("LevelNo"), level);
        EXPECT_EQ(Registry::LevelNo(), level);
        EXPECT_EQ(Property("LevelNo").read(), level + 1);
        EXPECT_EQ(world_->contexts().data().levelNumber().Number, level);
        // The write itself asks for the restart, as no frame has run yet. The level is rebuilt
        // during the three frames that follow.
        EXPECT_EQ(stage(), Stage::Restart);
        Frames(3);
        EXPECT_EQ(stage(), Stage::GameStage);
        EXPECT_EQ(world_->contexts().config().levelConfig().value,
                  &world_->gameData().levelSet().GetLevelConfig(level));
    }
    // Compared before the write below, which would add a name of its own.
    EXPECT_EQ(changed, (std::vector<std::string>{"LevelNo", "LevelNo"}));
    // The console keeps a value within the option's range.
    engine::DebugOptions::Write(Property("LevelNo"), 0);
    EXPECT_EQ(Registry::LevelNo(), 1);
}

TEST_F(SROptionsTest, SettingCoinsOrTheGameModeShowsAtOnceAndStays) {
    engine::DebugOptions::Write(Property("Coins"), 500);
    EXPECT_EQ(Registry::CoinCount(), 500);
    EXPECT_EQ(world_->contexts().data().currency().Count, 500);
    EXPECT_EQ(Property("Coins").read(), 500);
    engine::DebugOptions::Write(Property("GameMode"), 2);
    EXPECT_EQ(world_->contexts().data().gameMode().Value, 2);
    // The same values are checked again after three frames, so a system that wrote an older count
    // back over the new one would be caught.
    Frames(3);
    EXPECT_EQ(Registry::CoinCount(), 500);
    EXPECT_EQ(world_->contexts().data().currency().Count, 500);
    EXPECT_EQ(Property("GameMode").read(), 2);
}

TEST_F(SROptionsTest, FailingOnRequestKeepsTheProgressAndCompletingAdvancesTheLevelWithoutAReset) {
    engine::DebugOptions::Write(Property("Coins"), 750);
    Registry::MultiplierLevel(2);
    // Taken before the failure so that the slots can be compared without knowing what they hold.
    const std::string slots = Registry::MergeSlotsString();
    Frames(1);

    Run("OpenFailPanel");
    EXPECT_EQ(stage(), Stage::FinishFail);
    Frames(3);
    EXPECT_EQ(Registry::CoinCount(), 750);
    EXPECT_EQ(Registry::MultiplierLevel(), 2);
    EXPECT_EQ(Registry::MergeSlotsString(), slots);
    EXPECT_EQ(Registry::LevelNo(), 0);

    for (const char* complete : {"ProgressGame", "OpenCompletePanel"}) {
        SCOPED_TRACE(complete);
        // Read again on each pass, since the first completion has already moved the level:
        // ProgressGame takes it from 0 to 1, OpenCompletePanel from 1 to 2.
        const int level = Registry::LevelNo();
        Run(complete);
        EXPECT_EQ(stage(), Stage::FinishComplete);
        // The stage changes within the action, but the new level number is looked for only after
        // these frames.
        Frames(2);
        EXPECT_EQ(Registry::LevelNo(), level + 1);
        EXPECT_EQ(Registry::CoinCount(), 750);  // a real completion would have reset them
        EXPECT_EQ(Registry::MultiplierLevel(), 2);
    }
}

TEST_F(SROptionsTest, RestartRebuildsTheLevelAndResetDataWipesTheStore) {
    Run("Restart");
    EXPECT_EQ(stage(), Stage::Restart);
    Frames(3);
    EXPECT_EQ(stage(), Stage::GameStage);

    engine::DebugOptions::Write(Property("Coins"), 40);
    // Proves that the coin key was there, so its absence after ResetData means it was removed and
    // not that it was never written.
    ASSERT_TRUE(world_->engine().store().HasKey(Registry::CoinCountKey));
    Run("ResetData");
    for (const std::string_view key :
         {Registry::CoinCountKey, Registry::LevelNoKey, Registry::MergeSlotsKey}) {
        EXPECT_FALSE(world_->engine().store().HasKey(key)) << key;
    }
    // What runs keeps its values until the next start.
    EXPECT_EQ(world_->contexts().data().currency().Count, 40);
}

// Builds its own world because the fixture starts a development build. The options object can
// still be reached in a release build, but it holds no properties.
TEST(SROptionsRelease, AReleaseBuildHasNoConsoleAndNoPage) {
    TestWorld world(TestWorld::Options().Config(TestData::kShipped).Seed(7U).Run(TestWorld::Systems::Game));
    GameController& controller = world.StartGame();
    EXPECT_FALSE(world.engine().debugConsole().started());
    EXPECT_EQ(controller.developmentOptions(), nullptr);
    EXPECT_TRUE(world.engine().debugConsole().options().properties().empty());
}
