/*
 * Checks that the panels follow the game's stages, and that their buttons, texts and switches act
 * on the coins, the level and the store. Tests of play on the small "win" and "fail" levels go
 * through Scenario, which drops pops and steps frames until the stage changes. Tests of single
 * panels run HeadlessGame directly, setting stages by script and some values straight in the
 * contexts, then stepping so the panels catch up before the dump is read. The settings tests also
 * rebuild the game, on the same stored file or on a changed copy of the assets.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/CanvasPath.h"
#include "app/scenarios/Scenario.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/SqliteKeyValueStore.h"
#include "engine/ui/Image.h"
#include "generated/Contexts.h"
#include "support/TempFolder.h"
#include "support/TestData.h"
#include "ui/GuiManager.h"

namespace {

// True for a lost level as well as a won one, so callers check the stage afterwards to tell which
// it was.
bool Ended(const nlohmann::json& dump) {
    return dump["stage"] != "GameStage";
}

const engine::SceneObject& Found(engine::Engine& engine, const char* name) {
    const engine::SceneObject* object = engine.scene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
}

// Gives a JSON null when no entity carries the component. Null equals neither true nor false, so a
// missing panel fails both kinds of check.
nlohmann::json SettingsPanelOf(const nlohmann::json& dump) {
    for (const auto& entity : dump["contexts"]["UI"]) {
        if (entity.contains("SettingsPanel")) {
            return entity["SettingsPanel"]["IsActive"];
        }
    }
    return nullptr;
}

// Asks for activity in the whole hierarchy, so a hand whose parent is hidden counts as not
// showing. A missing hand fails the test and reads as hidden.
bool BoardHandShows(engine::Engine& engine) {
    const engine::SceneObject* hand = CanvasPath::Find(engine.canvas(), "TutorialHands/BoardHand");
    EXPECT_NE(hand, nullptr);
    return hand != nullptr && hand->activeInHierarchy();
}

// The only ball of the "win" level runs into a pop dropped ahead of it; both pops then burst.
nlohmann::json WinTheLevel(Scenario& level) {
    const nlohmann::json ball = Scenario::Only(level.Step(1), "Ball");
    // A point 1.5 units along the ball's own direction lies in its path. The world's x and z serve
    // as the two board coordinates of the drop.
    const glm::vec3 spot =
        Scenario::PositionOf(ball) + Scenario::Vec3(ball["BallDirection"]["Direction"]) * 1.5F;
    level.DropPop(Scenario::kTrayPad, {spot.x, spot.z});
    // The dump is taken at the first stage other than play, before a panel has had time to count
    // up or be clicked.
    return level.StepUntil(600, Ended).first;
}

// The finger goes through three values: 0 while the hand shows the placement, -2 from the drop
// until a ball is caught, and -1 once the step is over. The hand is hidden in both of the later
// states.
TEST(PanelScenario, ANewInstallationShowsTheHandForTheFirstPlacementUntilTheFirstCatch) {
    Scenario level("win", 1);
    nlohmann::json dump = level.Step(1);
    EXPECT_EQ(dump["ui"]["panel"], "PlayPanel");
    EXPECT_EQ(dump["ui"]["texts"]["PlayPanel/LevelText"], "Level 1");
    EXPECT_EQ(Scenario::Only(dump, "Finger")["Finger"]["Index"], 0);
    EXPECT_TRUE(BoardHandShows(level.engine()));
    // The hand starts over the tray pop and drags toward the far end.
    const glm::vec3 start = Found(level.engine(), "Finger").transform().position();
    EXPECT_LT(glm::distance(start, glm::vec3(0.0F, 0.0F, -3.5F)), 1e-4F);
    dump = level.Step(30);
    EXPECT_GT(Found(level.engine(), "Finger").transform().position().z, start.z + 0.5F);

    // Read from the dump taken after the 30 frames, because the ball has moved since the first one
    // and the aim must start from where it is now.
    const nlohmann::json ball = Scenario::Only(dump, "Ball");
    const glm::vec3 spot =
        Scenario::PositionOf(ball) + Scenario::Vec3(ball["BallDirection"]["Direction"]) * 1.5F;
    dump = level.DropPop(Scenario::kTrayPad, {spot.x, spot.z});
    EXPECT_EQ(Scenario::Only(dump, "Finger")["Finger"]["Index"], -2);
    EXPECT_FALSE(BoardHandShows(level.engine())) << "the placement ends the step";

    // Stops at the catch rather than at the end of the level, so the play panel is still the one
    // expected below.
    dump =
        level.StepUntil(60, [](const nlohmann::json& d) { return Scenario::Live(d, "Ball").empty(); }).first;
    EXPECT_EQ(Scenario::Only(dump, "Finger")["Finger"]["Index"], -1) << "the first contact ends the wait";
    EXPECT_FALSE(BoardHandShows(level.engine()));
    EXPECT_EQ(dump["ui"]["panel"], "PlayPanel");
}

// Winning sets the stored coins to 0, and the 75 earned is paid when the coins land, not when the
// button is pressed. The menu opens with that payment, and a second press must not add another 75.
TEST(PanelScenario, ACompletedLevelPaysItsEarningOnceWhenTheCoinsArriveThenOpensTheMainMenu) {
    Scenario level("win", 1);
    // Past the menu's own first steps, which would top the coins up for a purchase.
    level.Play(R"({"store": {"AddTutorial": true, "UpgradeTutorial": true}})");
    nlohmann::json dump = WinTheLevel(level);
    ASSERT_EQ(dump["stage"], "FinishComplete");
    EXPECT_EQ(dump["ui"]["panel"], "LevelComplete");
    // The earning counts up from nothing to its value as confetti falls.
    EXPECT_LT(std::stoi(dump["ui"]["texts"]["LevelComplete/CoinText"].get<std::string>()), 75);
    // Kept apart from the earlier dump, which is still read below for the coins at the moment of
    // winning.
    const nlohmann::json counted = level.Step(60);
    EXPECT_EQ(counted["ui"]["texts"]["LevelComplete/CoinText"], "75");
    ASSERT_EQ(dump["store"]["CoinCount"], 0) << "a won level resets the coins";
    // A reference to the running list, so the entries counted at the end include those played
    // after the number felt was taken.
    const auto& haptics = level.game().backend().haptics().played();
    const std::size_t felt = haptics.entries().size();

    // The second press comes while the coins are in the air.
    dump = level.Play(R"({"click": "LevelComplete/ClaimButton"}
{"step": 20}
{"click": "LevelComplete/ClaimButton"}
{"step": 40})");
    EXPECT_EQ(dump["stage"], "FinishComplete");
    EXPECT_EQ(dump["store"]["CoinCount"], 0) << "nothing is paid before the first coin arrives";
    dump = level.Step(20);
    EXPECT_EQ(dump["stage"], "MainMenu");
    EXPECT_EQ(dump["ui"]["panel"], "MainMenu");
    EXPECT_EQ(Scenario::DataOf(dump, "Currency")["Count"], 75);
    EXPECT_EQ(dump["store"]["CoinCount"], 75);
    EXPECT_EQ(dump["ui"]["texts"]["MainMenu/CoinCounter/CoinText"], "$75");
    // One light tap when the first coin appears, one when it lands.
    EXPECT_EQ(haptics.entries().size(), felt + 2);
    // Leaves time for a second payment to arrive, had the second press started one; the count has
    // to stay at 75 instead of reaching 150.
    dump = level.Step(120);
    EXPECT_EQ(dump["store"]["CoinCount"], 75);
}

// The pop is placed where the ball will not meet it, so the level ends with 0 of 1 collected.
// Losing keeps the 40 coins, unlike a win, and the level number stays 0, which the panel shows as
// Level 1.
TEST(PanelScenario, AFailedLevelShowsTheBallsCollectedAgainstTheTargetAndRetryKeepsTheProgress) {
    Scenario level("fail", 1);
    level.Play(R"({"store": {"GameTutorial": true, "MergeSlots": "0,-2,-2,-1,-1,-1,-1,-1"}})");
    const glm::vec3 ball = Scenario::PositionOf(Scenario::Only(level.Step(1), "Ball"));
    level.game().contexts().data().ReplaceCurrency(40);
    // Picks the opposite side on both axes. A ball at x 0.5 and z -1 would send the pop to x -1.8
    // and z 3.
    const glm::vec2 away{ball.x > 0.0F ? -1.8F : 1.8F, ball.z > 0.0F ? -2.0F : 3.0F};
    // Stepping by 0 gives a fresh dump without letting the ball move on.
    const glm::vec3 pad = Scenario::PositionOf(Scenario::Only(level.Step(0), "PopToCarry"));
    level.DropPop({pad.x, pad.z}, away);
    nlohmann::json dump = level.StepUntil(600, Ended).first;
    ASSERT_EQ(dump["stage"], "FinishFail");
    EXPECT_EQ(dump["ui"]["panel"], "LevelFail");
    EXPECT_EQ(dump["ui"]["texts"]["LevelFail/FillText"], "0/1");
    EXPECT_EQ(dump["ui"]["texts"]["LevelFail/BallLeftText"], "1 Balls Left!");
    EXPECT_EQ(dump["ui"]["texts"]["LevelFail/LevelText"], "Level 1");
    EXPECT_TRUE(dump["ui"]["buttons"]["LevelFail/RetryButton"]);
    EXPECT_FALSE(dump["ui"]["buttons"].contains("LevelFail/ExtraTimeButton"));
    EXPECT_FALSE(dump["ui"]["buttons"].contains("LevelFail/SkipButton"));

    dump = level.Play(R"({"click": "LevelFail/RetryButton"})");
    EXPECT_EQ(dump["stage"], "MainMenu");
    EXPECT_EQ(dump["ui"]["panel"], "MainMenu");
    EXPECT_EQ(dump["store"]["CoinCount"], 40);
    EXPECT_EQ(dump["store"]["LevelNo"], 0);
}

TEST(PanelScenario, TheGameLoopClosesThroughThePanelsAndTheMainMenu) {
    Scenario level("win", 1);
    level.Play(R"({"store": {"AddTutorial": true, "UpgradeTutorial": true}})");
    ASSERT_EQ(WinTheLevel(level)["stage"], "FinishComplete");
    // In the payment test the coins are still in the air after 60 steps and have landed after 80,
    // so 90 are enough to reach the menu.
    nlohmann::json dump = level.Play(R"({"click": "LevelComplete/ClaimButton"}
{"step": 90})");
    ASSERT_EQ(dump["ui"]["panel"], "MainMenu");
    EXPECT_TRUE(Scenario::Live(dump, "Ball").empty()) << "the menu shows an empty board";

    dump = level.Play(R"({"click": "MainMenu/PlayButton"}
{"step": 1})");
    EXPECT_EQ(dump["stage"], "GameStage");
    EXPECT_EQ(dump["ui"]["panel"], "PlayPanel");
    EXPECT_EQ(dump["ui"]["texts"]["PlayPanel/LevelText"], "Level 2");
    EXPECT_FALSE(Scenario::Live(dump, "Ball").empty()) << "the next level is built";
    EXPECT_FALSE(Scenario::Live(dump, "PopToCarry").empty());

    // A lost level, as the development options end one: retry and play again.
    level.Play(R"({"stage": "FinishFail"}
{"step": 1})");
    // Retry leads to the menu and not straight into play, so the play button has to be pressed as
    // well. The level stays at 2 because a loss does not advance it.
    dump = level.Play(R"({"click": "LevelFail/RetryButton"}
{"step": 1}
{"click": "MainMenu/PlayButton"}
{"step": 1})");
    EXPECT_EQ(dump["stage"], "GameStage");
    EXPECT_EQ(dump["ui"]["texts"]["PlayPanel/LevelText"], "Level 2");
    EXPECT_FALSE(Scenario::Live(dump, "Ball").empty());
}

// The target is 26 plus the upgrade level, so level 2 gives 28. Both the text and the bar must use
// it: 26 collected of 27 leaves 1 and fills 26/27, where the plain 26 would have shown a full bar.
TEST(PanelScenario, TheFailPanelMeasuresTheCollectedBallsAgainstTheUpgradedTarget) {
    const struct {
        int ballCountLevel;
        int collected;
        const char* fill;
        const char* left;
        float fraction;
    } cases[] = {
        // The shipped level has 26 balls and 1 more per ball-count upgrade.
        {0, 13, "13/26", "13 Balls Left!", 0.5F},
        {2, 0, "0/28", "28 Balls Left!", 0.0F},
        {1, 26, "26/27", "1 Balls Left!", 26.0F / 27.0F},
    };
    for (const auto& c : cases) {
        HeadlessGame game(3);
        ASSERT_EQ(game.Play("{\"store\": {\"BallCountLevel\": " + std::to_string(c.ballCountLevel) +
                            "}}\n{\"step\": 2}"),
                  0)
            << game.errors();
        // Written after the two steps, once the level is running, and before the stage changes, so
        // the fail panel opens with this count.
        game.contexts().data().ReplaceCollectedBallCount(c.collected);
        ASSERT_EQ(game.Play(R"({"stage": "FinishFail"}
{"step": 1})"),
                  0)
            << game.errors();
        const nlohmann::json ui = game.Dump()["ui"];
        EXPECT_EQ(ui["panel"], "LevelFail");
        EXPECT_EQ(ui["texts"]["LevelFail/FillText"], c.fill);
        EXPECT_EQ(ui["texts"]["LevelFail/BallLeftText"], c.left);
        // Walks down from the fail panel by name, which ties the bar to this panel and not to
        // another object called Fill.
        const engine::SceneObject& fill =
            *game.engine().scene().Find("LevelFail")->FindChild("FillBar")->FindChild("Fill");
        EXPECT_FLOAT_EQ(fill.GetBehaviour<engine::Image>()->fillAmount(), c.fraction) << c.fill;
    }
}

TEST(PanelScenario, EachStageOpensItsPanelAndTheReservedStageLeavesTheScreenAsItIs) {
    HeadlessGame game(2);
    // One game runs through the rows, so their order matters. LevelEnd comes after two different
    // panels: staying on MainMenu and then on LevelFail shows that it keeps the panel before it
    // and does not open one of its own.
    const struct {
        const char* stage;
        const char* panel;
    } steps[] = {
        {"MainMenu", "MainMenu"},
        {"LevelEnd", "MainMenu"},
        {"FinishFail", "LevelFail"},
        {"LevelEnd", "LevelFail"},
        {"FinishComplete", "LevelComplete"},
        {"GameStage", "PlayPanel"},
    };
    ASSERT_EQ(game.Play(R"({"step": 1})"), 0);
    for (const auto& step : steps) {
        ASSERT_EQ(game.Play(std::string("{\"stage\": \"") + step.stage + "\"}\n{\"step\": 1}"), 0)
            << game.errors();
        EXPECT_EQ(game.Dump()["ui"]["panel"], step.panel) << step.stage;
    }
}

TEST(PanelScenario, PlayAndContinueWaitWhileATutorialStepShows) {
    HeadlessGame game(2);
    ASSERT_EQ(game.Play(R"({"step": 1}
{"stage": "MainMenu"}
{"step": 1})"),
              0);
    // A new player meets the add-ball step in the menu.
    EXPECT_EQ(game.contexts().game().finger().Index, 1);
    // The handlers are called on the manager itself, so a press reaches them even while the button
    // is not interactable.
    GuiManager& gui = *game.engine().scene().Find("GuiManager")->GetBehaviour<GuiManager>();
    // Covers each finger value from 0 to 4. It begins with 1, the step the menu has just opened
    // with.
    for (const int step : {1, 0, 2, 3, 4}) {
        game.contexts().game().ReplaceFinger(step);
        // Refreshed as every purchase and the menu's opening refresh it.
        game.contexts().data().ReplaceCurrency(game.contexts().data().currency().Count);
        // Continue is pressed while already in the menu; it must neither open play nor make the
        // play button interactable.
        gui.LevelCompleteClicked();
        ASSERT_EQ(game.Play(R"({"step": 1})"), 0) << game.errors();
        EXPECT_EQ(game.Dump()["ui"]["buttons"]["MainMenu/PlayButton"], false) << "step " << step;
        // Pressed all the same, it still waits.
        gui.MainMenuClicked();
        ASSERT_EQ(game.Play(R"({"step": 1})"), 0) << game.errors();
        const nlohmann::json dump = game.Dump();
        EXPECT_EQ(dump["stage"], "MainMenu") << "step " << step;
        EXPECT_EQ(dump["ui"]["panel"], "MainMenu") << "step " << step;
    }
    // With no step showing, the same refresh makes play available, which proves that the finger
    // was what held it back.
    game.contexts().game().ReplaceFinger(-1);
    game.contexts().data().ReplaceCurrency(game.contexts().data().currency().Count);
    ASSERT_EQ(game.Play(R"({"step": 1})"), 0) << game.errors();
    ASSERT_EQ(game.Play(R"({"click": "MainMenu/PlayButton"})"), 0) << game.errors();
    EXPECT_EQ(game.Dump()["stage"], "GameStage");
    EXPECT_EQ(game.Dump()["ui"]["panel"], "PlayPanel");
}

// Two games run one after the other on one database file. The first turns all three switches off;
// the second must start with them off and turn only the sound back on, which shows that each
// switch is stored by itself.
TEST(PanelScenario, TheSettingsSwitchesAreStoredAcrossARestartOfTheProgram) {
    const TempFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    // One run of the program on the same store: the dump after each script.
    const auto run = [&folder](std::initializer_list<const char*> scripts) {
        // Opened anew in each run and handed over to the game, so nothing but the file in the
        // folder carries values between runs.
        auto opened = engine::SqliteKeyValueStore::Open(folder / "progress.db");
        EXPECT_NE(opened.store, nullptr) << opened.error;
        HeadlessGame game(4, TestData::kShipped, std::move(opened.store));
        std::vector<nlohmann::json> dumps;
        for (const char* script : scripts) {
            // EXPECT and not ASSERT, as a fatal assertion returns without a value and cannot be
            // used in a lambda that returns the dumps.
            EXPECT_EQ(game.Play(script), 0) << game.errors();
            dumps.push_back(game.Dump());
        }
        // The opened pages are recorded by the backend and are not part of the dump, so they are
        // added to the last one before the game goes away.
        dumps.back()["opened"] = game.backend().urlOpener().opened();
        // Saved while the game still owns the store, so that the next run finds the switches in
        // the file.
        game.engine().store().Save();
        return dumps;
    };

    std::vector<nlohmann::json> first = run({R"({"step": 1}
{"click": "PlayPanel/SettingsButton"})",
                                             R"({"click": "Settings/SoundSwitch"}
{"click": "Settings/VibrationSwitch"}
{"click": "Settings/ScreenShakeSwitch"}
{"click": "Settings/PrivacyButton"})"});
    // A new installation has both on.
    EXPECT_EQ(first[0]["ui"]["toggles"]["Settings/SoundSwitch"],
              (nlohmann::json{{"interactable", true}, {"on", true}}));
    EXPECT_EQ(first[0]["ui"]["toggles"]["Settings/VibrationSwitch"]["on"], true);
    EXPECT_EQ(SettingsPanelOf(first[0]), true);
    EXPECT_EQ(first[1]["ui"]["toggles"]["Settings/SoundSwitch"]["on"], false);
    EXPECT_EQ(first[1]["ui"]["toggles"]["Settings/VibrationSwitch"]["on"], false);
    EXPECT_EQ(first[1]["store"]["SoundOn"], false);
    EXPECT_EQ(first[1]["store"]["VibrationOn"], false);
    EXPECT_EQ(first[0]["ui"]["toggles"]["Settings/ScreenShakeSwitch"]["on"], true);
    EXPECT_EQ(first[1]["store"]["ScreenShakeOn"], false);
    EXPECT_EQ(first[1]["opened"], nlohmann::json::array({"https://popcascade.example/privacy"}));

    // The sound switch starts off here, so the same click that turned it off in the first run now
    // turns it on.
    std::vector<nlohmann::json> second = run({R"({"step": 1}
{"click": "PlayPanel/SettingsButton"})",
                                              R"({"click": "Settings/SoundSwitch"}
{"click": "Settings/CloseButton"})"});
    EXPECT_EQ(second[0]["store"]["SoundOn"], false);
    EXPECT_EQ(second[0]["ui"]["toggles"]["Settings/SoundSwitch"]["on"], false);
    EXPECT_EQ(second[0]["ui"]["toggles"]["Settings/VibrationSwitch"]["on"], false);
    EXPECT_EQ(second[1]["store"]["SoundOn"], true);
    EXPECT_EQ(second[1]["store"]["VibrationOn"], false);
    EXPECT_EQ(second[0]["ui"]["toggles"]["Settings/ScreenShakeSwitch"]["on"], false) << "stored";
    // Closing is checked twice: the switches leave the list of the interface, and the panel's
    // component reads inactive.
    EXPECT_FALSE(second[1]["ui"]["toggles"].contains("Settings/SoundSwitch")) << "the panel closed";
    EXPECT_EQ(SettingsPanelOf(second[1]), false);
}

// The assets are copied to a temporary folder so that the entry can be taken out of the
// configuration without touching the shared files.
TEST(PanelScenario, WithoutAPrivacyPageTheSettingsPanelOffersNone) {
    TempFolder folder;
    std::filesystem::copy(TestData::Assets(), folder.path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path game_json = folder.path() / "config" / "game.json";
    auto config = nlohmann::json::parse(std::ifstream(game_json));
    config.erase("privacyPolicyUrl");
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the game below reads it.
    std::ofstream(game_json) << config.dump();

    HeadlessGame game(4, folder.path().string());
    ASSERT_EQ(game.Play(R"({"step": 1}
{"click": "PlayPanel/SettingsButton"})"),
              0)
        << game.errors();
    const nlohmann::json ui = game.Dump()["ui"];
    // Shows that the panel did open; otherwise a missing privacy button would mean nothing.
    EXPECT_TRUE(ui["buttons"].contains("Settings/CloseButton")) << ui;
    EXPECT_FALSE(ui["buttons"].contains("Settings/PrivacyButton")) << ui;
    // A click on a control that is not offered is reported as a bad script instead of being passed
    // over.
    EXPECT_EQ(game.Play(R"({"click": "Settings/PrivacyButton"})"), ScriptDriver::kBadScript);
}

}  // namespace
