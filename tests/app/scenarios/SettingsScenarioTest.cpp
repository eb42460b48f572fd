/*
 * Checks how the settings panel and the game under it share input and time, by clicking, dragging
 * and stepping a level and reading each result from its dump. Two tests open the panel over a
 * running level, to see that drags and frames have no effect on the board until it closes; the
 * third opens it from the main menu.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/scenarios/MenuScenario.h"

namespace {

// The close button being listed is enough, whatever value it carries.
bool SettingsShown(const nlohmann::json& dump) {
    return dump["ui"]["buttons"].contains("Settings/CloseButton");
}

TEST(SettingsScenario, APressThroughTheOpenPanelNeverReachesTheBoard) {
    Scenario level("win", 1);
    level.Step(1);
    level.Play(R"({"click": "PlayPanel/SettingsButton"})");
    nlohmann::json dump = level.DropPop(Scenario::kTrayPad, {0.5F, 1.0F});
    EXPECT_TRUE(Scenario::Live(dump, "Pop").empty()) << "the drag under the panel placed a pop";
    EXPECT_TRUE(Scenario::Live(dump, "PopMoving").empty());
    // The pop must still be waiting on its pad, so that the second drag starts from the same state
    // as the first.
    EXPECT_EQ(Scenario::Live(dump, "PopToCarry").size(), 1U);

    level.Play(R"({"click": "Settings/CloseButton"})");
    dump = level.DropPop(Scenario::kTrayPad, {0.5F, 1.0F});
    EXPECT_EQ(Scenario::Live(dump, "Pop").size(), 1U) << "once closed, the board takes the drag";
}

TEST(SettingsScenario, TheOpenPanelHoldsTheLevelStillUntilEscapeClosesIt) {
    Scenario level("win", 1);
    // Past the first placement, whose pop lives wait for the first catch.
    level.Play(R"({"store": {"GameTutorial": true}})");
    level.Step(1);
    level.DropPop(Scenario::kTrayPad, {-1.0F, -1.0F});
    const nlohmann::json before = level.Step(5);
    const glm::vec3 ball = Scenario::PositionOf(Scenario::Only(before, "Ball"));
    const float life = Scenario::Only(before, "PopTimer")["PopTimer"]["Timer"];

    nlohmann::json dump = level.Play(R"({"click": "PlayPanel/SettingsButton"})");
    ASSERT_TRUE(SettingsShown(dump));
    // Taken from the dump after the click, so that travel before the panel was up is not held
    // against the pause.
    const glm::vec3 opened_at = Scenario::PositionOf(Scenario::Only(dump, "Ball"));
    // At kFrameTravel a free ball would cover 120 x 0.05 = 6 units here.
    dump = level.Step(120);
    EXPECT_EQ(Scenario::PositionOf(Scenario::Only(dump, "Ball")), opened_at) << "the ball moved";
    EXPECT_EQ(Scenario::Only(dump, "PopTimer")["PopTimer"]["Timer"],
              Scenario::Only(level.Step(0), "PopTimer")["PopTimer"]["Timer"]);
    EXPECT_EQ(dump["stage"], "GameStage");

    // Escape closes the panel without pausing the game, and the level goes on.
    dump = level.Play(R"({"key": "Escape"})");
    EXPECT_FALSE(SettingsShown(dump));
    EXPECT_FALSE(level.game().runner().paused());
    dump = level.Step(10);
    // Ten frames are 0.5 units of path; asking for 0.1 leaves room for a bounce that turns the
    // ball back.
    EXPECT_GT(glm::distance(Scenario::PositionOf(Scenario::Only(dump, "Ball")), opened_at), 0.1F);
    EXPECT_NE(Scenario::PositionOf(Scenario::Only(dump, "Ball")), ball);
    EXPECT_LT(Scenario::Only(dump, "PopTimer")["PopTimer"]["Timer"].get<float>(), life);

    // With nothing to close, Escape pauses.
    level.Play(R"({"key": "Escape"})");
    EXPECT_TRUE(level.game().runner().paused());
}

TEST(SettingsScenario, TheMainMenuOpensTheSettingsToo) {
    MenuScenario menu("win", 1);
    menu.Step(1);
    nlohmann::json dump = menu.EnterMainMenu();
    EXPECT_FALSE(SettingsShown(dump));
    dump = menu.Click("MainMenu/SettingsButton");
    EXPECT_TRUE(SettingsShown(dump));
    dump = menu.Click("Settings/CloseButton");
    EXPECT_FALSE(SettingsShown(dump));
    EXPECT_EQ(dump["ui"]["panel"], "MainMenu");
}

}  // namespace
