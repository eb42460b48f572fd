/*
 * Runs the game headless with the shipped configuration and checks what its controller does at
 * start-up and over frames: filling the config context, timing screenshot batches, showing the
 * frame rate and following the sound switch. SetUp only builds the world; a test calls Start
 * before it runs frames, which leaves room to change stored settings first. Time moves only
 * through Frame, in steps of 1/60 s, so delays are counted in frames.
 */
#include "core/GameController.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Audio.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"
#include "support/TestWorld.h"

namespace {

constexpr float kFrame = 1.0F / 60.0F;

class GameControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world_ = std::make_unique<TestWorld>(
            TestWorld::Options().Config(TestData::kShipped).Seed(7U).Run(TestWorld::Systems::Game));
    }

    void TearDown() override { world_.reset(); }

    GameController& Start(bool developmentBuild) {
        GameController& controller = world_->StartGame({developmentBuild, true});
        // Borrowed from the scene, so the pointer is good only until TearDown destroys the world.
        fpsText_ = engine().scene().Find("FpsText")->GetBehaviour<engine::Text>();
        return controller;
    }

    engine::Engine& engine() { return world_->engine(); }

    void Frame(bool pressK = false) {
        // The key press goes between BeginFrame and RunFrame so that it belongs to the frame about
        // to run.
        engine().input().BeginFrame();
        if (pressK) {
            engine().input().KeyPressed(engine::Key::K);
        }
        engine().RunFrame(kFrame);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    std::unique_ptr<TestWorld> world_;
    engine::Text* fpsText_ = nullptr;
};

TEST_F(GameControllerTest, StartUpPutsTheConfigurationIntoTheConfigContext) {
    Start(false);
    auto& config = world_->contexts().config();
    ASSERT_TRUE(config.hasLevelSetConfig());
    EXPECT_EQ(config.levelSetConfig().value, &world_->gameData().levelSet());
    EXPECT_EQ(config.gameConfig().value, &world_->gameData().gameConfig());
    EXPECT_EQ(config.levelConfig().value, &world_->gameData().levelSet().GetLevelConfig(Registry::LevelNo()));
    EXPECT_EQ(engine().time().targetFrameRate(), 60);
}

TEST_F(GameControllerTest, EachKPressAddsOneScreenshotBatchTwoSecondsLater) {
    Start(false);
    Frame(true);
    Frames(118);  // 1.98 s after the press: four half-second waits not yet over
    EXPECT_EQ(Registry::ScreenshotIndex(), 0);
    // Three more frames make 122 with the press, about 2.03 s, just past the four waits.
    Frames(3);
    EXPECT_EQ(Registry::ScreenshotIndex(), 1);
}

TEST_F(GameControllerTest, TwoPressesHalfASecondApartAddTwo) {
    Start(false);
    Frame(true);
    // The press and 29 frames make 30, or 0.5 s, so the second press comes while the first batch
    // is still waiting. The 150 frames after it last 2.5 s, enough for both to finish.
    Frames(29);
    Frame(true);
    Frames(150);
    EXPECT_EQ(Registry::ScreenshotIndex(), 2);
}

TEST_F(GameControllerTest, FirstDevelopmentFrameShowsItsOwnRateAsTheAverage) {
    GameController& controller = Start(true);
    Frame();
    // One frame of 1/60 s is the only sample, so the average must equal it and not climb from
    // zero.
    EXPECT_FLOAT_EQ(controller.averageFps(), 60.0F);
    EXPECT_EQ(fpsText_->text(), "Fps: 60 Avg Fps: 60");
}

}  // namespace

TEST_F(GameControllerTest, TheSoundOutputStartsAndStaysAsTheStoredSwitchSays) {
    Registry::SoundOn(false);
    Start(false);
    EXPECT_TRUE(engine().audio().muted());
    Registry::SoundOn(true);
    // No frame runs between the switch and this check, so the change has to reach the output
    // within the call itself.
    EXPECT_FALSE(engine().audio().muted());
    Frames(2);
    Registry::SoundOn(false);
    EXPECT_TRUE(engine().audio().muted());
}
