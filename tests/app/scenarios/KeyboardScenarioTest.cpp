/*
 * Drives a headless game with scripted key presses and reads the stage and top panel from the
 * dumps that come back. Each test first stores finished tutorials, since a pending tutorial step
 * can disable the very buttons the keys should press.
 */
#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "app/scenarios/MenuScenario.h"

namespace {

constexpr const char* TutorialsDone =
    R"({"store": {"GameTutorial": true, "AddTutorial": true, "MergeTutorial": true, "UpgradeTutorial": true}})";

TEST(KeyboardScenario, EnterAndSpacePressTheMainControlOfThePanelOnTop) {
    MenuScenario menu("fail", 1);
    menu.Play(TutorialsDone);
    // Only slot 0 holds a pop, so a single burst empties the tray and ends the level.
    menu.Play(R"({"store": {"MergeSlots": "0,-2,-2,-1,-1,-1,-1,-1"}})");
    const glm::vec3 ball = Scenario::PositionOf(Scenario::Only(menu.Step(1), "Ball"));
    const glm::vec3 pad = Scenario::PositionOf(Scenario::Only(menu.Step(0), "PopToCarry"));
    // Picks the side opposite the ball on both axes, so the pop bursts uncaught: a ball at (1, 1)
    // sends it to (-1.8, -2).
    menu.DropPop({pad.x, pad.z}, {ball.x > 0.0F ? -1.8F : 1.8F, ball.z > 0.0F ? -2.0F : 3.0F});
    nlohmann::json dump =
        menu.StepUntil(600, [](const nlohmann::json& d) { return d["stage"] != "GameStage"; }).first;
    ASSERT_EQ(dump["ui"]["panel"], "LevelFail");

    // Retry on the fail panel, then Play in the menu.
    dump = menu.Play(R"({"key": "Enter"})");
    EXPECT_EQ(dump["ui"]["panel"], "MainMenu");
    // Under the open settings panel the menu's Play does not answer the keyboard.
    menu.Click("MainMenu/SettingsButton");
    dump = menu.Play(R"({"key": "Space"})");
    EXPECT_EQ(dump["stage"], "MainMenu");
    // Escape closes the settings, so the same Space now reaches Play.
    menu.Play(R"({"key": "Escape"})");
    dump = menu.Play(R"({"key": "Space"})");
    EXPECT_EQ(dump["stage"], "GameStage");
    EXPECT_EQ(dump["ui"]["panel"], "PlayPanel");
}

TEST(KeyboardScenario, AKeyDoesNothingWhileAPressIsUnderWay) {
    MenuScenario menu("win", 1);
    menu.Play(TutorialsDone);
    menu.Step(1);
    menu.EnterMainMenu();
    const glm::vec2 pad = MenuScenario::Pad(1);
    // No "up" follows, so the press is still held when Enter arrives; the pad's y is world z.
    menu.Play(nlohmann::json{{"pointer", "down"}, {"world", {pad.x, 0.0F, pad.y}}}.dump());
    const nlohmann::json dump = menu.Play(R"({"key": "Enter"})");
    EXPECT_EQ(dump["stage"], "MainMenu") << "play began under a held slot pop";
}

}  // namespace
