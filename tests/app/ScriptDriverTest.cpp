/*
 * Drives a whole game without a window by feeding it scripts of JSON commands, one per line, and
 * judges what comes back. Each test builds a game from a seed, plays one or more scripts on it,
 * and then reads the exit code, the replies, the error text or a JSON dump of the state. State
 * carries over between Play calls on the same game, while a dump is a snapshot and has to be taken
 * again after more frames. Some tests add their own controls to the canvas or write their own
 * asset folder before the script runs.
 */
#include "app/ScriptDriver.h"

#include <array>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "config/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace {

// The raw string ends with a line break, so a caller can append another command directly and it
// still stands on a line of its own.
constexpr const char* kPlaceTrayPop = R"({"step": 30}
{"drag": {"from": [0, -3.5], "to": [0.0, 0.5], "frames": 12}}
)";

// An entity that carries both Ball and Destroyed counts as gone, so the result is the number of
// balls still in play.
int LiveBalls(const nlohmann::json& dump) {
    int balls = 0;
    for (const auto& entity : dump["contexts"]["Game"]) {
        balls += entity.contains("Ball") && !entity.contains("Destroyed") ? 1 : 0;
    }
    return balls;
}

// Unlike LiveBalls this does not look at Destroyed: a pop counts for as long as its entity is in
// the dump.
int Pops(const nlohmann::json& dump) {
    int pops = 0;
    for (const auto& entity : dump["contexts"]["Game"]) {
        pops += entity.contains("Pop") ? 1 : 0;
    }
    return pops;
}

TEST(ScriptDriver, AWrongLineStopsTheRunWithItsNumber) {
    // The cases range from text that is no JSON at all to commands of the right form with a value
    // that is refused. The last four are of that second kind: the two-entry MergeSlots, for
    // example, fails here, while the eight-entry lists in the tests below are accepted.
    const char* wrong_lines[] = {
        "this is not json",
        R"({"jump": 3})",
        R"({"step": -1})",
        R"({"pointer": "sideways", "screen": [1, 2]})",
        R"({"pointer": "down"})",
        R"({"store": {"CoinCount": "many"}})",
        R"({"store": {"Coins": 5}})",
        R"({"stage": "Paused"})",
        R"({"key": "F13"})",
        R"({"step": 1, "dump": true})",
        R"({"step": 1, "screen": [0, 0]})",
        R"({"store": {"CoinCount": -50}})",
        R"({"store": {"LevelNo": -1}})",
        R"({"store": {"MergeSlots": "-1,3"}})",
        R"({"store": {"IncrementalLevels": "1,0,1,1"}})",
    };
    for (const char* wrong : wrong_lines) {
        // A fresh game for each case starts the frame count again, so the one good step before the
        // wrong line always answers with frame 1.
        HeadlessGame game(1);
        EXPECT_EQ(game.Play(std::string("{\"step\": 1}\n") + wrong + "\n{\"step\": 1}\n"),
                  ScriptDriver::kBadScript)
            << wrong;
        EXPECT_NE(game.errors().find("script line 2:"), std::string::npos) << game.errors();
        // The line before ran and answered; the one after did not.
        EXPECT_EQ(game.replies(), "{\"frame\":1}\n") << wrong;
    }
}

// The balance is stored twice, with frames run in between, so the second write reaches a game that
// is already playing with the first one.
TEST(ScriptDriver, StoreAndStageCommandsChangeTheGameAsItsOwnFlowsWould) {
    HeadlessGame game(1);
    ASSERT_EQ(game.Play(R"({"store": {"CoinCount": 7}}
{"step": 2}
{"store": {"CoinCount": 500, "SoundOn": false, "MergeSlots": "-1,3,-1,-1,-1,-1,-1,-1,"}}
{"stage": "MainMenu"}
{"step": 1})"),
              0)
        << game.errors();
    const nlohmann::json dump = game.Dump();
    EXPECT_EQ(dump["stage"], "MainMenu");
    EXPECT_EQ(dump["store"]["CoinCount"], 500);
    EXPECT_EQ(dump["store"]["SoundOn"], false);
    // The list comes back character for character, including its trailing comma.
    EXPECT_EQ(dump["store"]["MergeSlots"], "-1,3,-1,-1,-1,-1,-1,-1,");
    // The menu shows the stored balance, not the one the game started with.
    EXPECT_EQ(dump["ui"]["texts"]["MainMenu/CoinCounter/CoinText"], "$500");
    // The main menu clears the board.
    EXPECT_EQ(LiveBalls(dump), 0);
}

TEST(ScriptDriver, AStoredBalanceAndLevelAreWhatTheMenuSpendsFrom) {
    HeadlessGame game(1);
    // With the tutorials done and a free first pad, no tutorial step holds the menu back. The next
    // level costs 1.5K after the first level and 1.65K after the second.
    ASSERT_EQ(game.Play(R"({"store": {"GameTutorial": true, "AddTutorial": true, "MergeTutorial": true}}
{"store": {"UpgradeTutorial": true, "MergeSlots": "-1,0,-1,-1,-1,-1,-1,-1"}}
{"step": 2}
{"store": {"LevelNo": 1, "CoinCount": 1600}}
{"stage": "MainMenu"}
{"step": 1})"),
              0)
        << game.errors();
    nlohmann::json dump = game.Dump();
    EXPECT_EQ(dump["ui"]["texts"]["MainMenu/CoinCounter/CoinText"], "$1.6K");
    EXPECT_EQ(dump["ui"]["texts"]["MainMenu/NextLevelButton/NextLevelPriceText"], "1.65K");
    // The dump gives a button's interactable state. The balance of 1600 is 50 short of the 1650
    // price, so the button must refuse presses.
    EXPECT_EQ(dump["ui"]["buttons"]["MainMenu/NextLevelButton"], false);

    // 1700 covers the price of 1650. A frame runs between the store and the click, and the click
    // would be a wrong line if the button were still not interactable.
    ASSERT_EQ(game.Play(R"({"store": {"CoinCount": 1700}}
{"step": 1}
{"click": "MainMenu/NextLevelButton"})"),
              0)
        << game.errors();
    dump = game.Dump();
    EXPECT_EQ(dump["store"]["LevelNo"], 2);
    // Subtracting the price would leave 1700 - 1650 = 50, so an expected 0 tells the two rules
    // apart.
    EXPECT_EQ(dump["store"]["CoinCount"], 0) << "the next level costs the whole balance";
}

TEST(ScriptDriver, TheSameSeedAndScriptReplayExactly) {
    const std::string script = std::string(kPlaceTrayPop) + R"({"step": 240})";
    // Each call plays the script in a game of its own. The first dump() takes the state as JSON
    // and the second turns it into text, so the comparison covers everything the dump holds.
    const auto final_state = [&script](std::uint32_t seed) {
        HeadlessGame game(seed);
        EXPECT_EQ(game.Play(script), 0) << game.errors();
        return game.Dump().dump();
    };
    const std::string first = final_state(11);
    // Comparing hashes makes a failure print two numbers instead of two complete dumps.
    EXPECT_EQ(std::hash<std::string>{}(first), std::hash<std::string>{}(final_state(11)));
    // The check can fail: another seed scatters the balls elsewhere.
    EXPECT_NE(first, final_state(12));
}

// Nothing is stored beforehand, so the game runs on its default progress. Either ending is
// accepted, and each has its own conditions on the balls that remain.
TEST(ScriptDriver, TheFirstLevelOfANewInstallationPlaysToItsEnd) {
    HeadlessGame game(5);
    ASSERT_EQ(game.Play(kPlaceTrayPop), 0) << game.errors();
    nlohmann::json dump = game.Dump();
    ASSERT_EQ(dump["stage"], "GameStage");
    ASSERT_GT(Pops(dump), 0) << "the carried pop is on the board";
    const int balls_at_start = LiveBalls(dump);

    // A level lasts as long as its chain of pops; a minute of play is far more than enough.
    for (int second = 0; second < 60 && dump["stage"] == "GameStage"; ++second) {
        // One pass is 60 frames, a second of play, so the loop gives up after 3600 frames. The
        // dump is refreshed each time because the loop condition reads the stage from it.
        ASSERT_EQ(game.Play(R"({"step": 60})"), 0) << game.errors();
        dump = game.Dump();
    }
    ASSERT_NE(dump["stage"], "GameStage") << "the level never ended";
    EXPECT_EQ(Pops(dump), 0) << "a level ends when its last pop bursts";
    // A completed level has no balls left. A failed one must keep at least one, yet fewer than
    // were counted after the drag.
    if (dump["stage"] == "FinishComplete") {
        EXPECT_EQ(LiveBalls(dump), 0);
    } else {
        EXPECT_EQ(dump["stage"], "FinishFail");
        EXPECT_GT(LiveBalls(dump), 0);
        EXPECT_LT(LiveBalls(dump), balls_at_start) << "the placed pop caught some balls";
        // A failed level keeps the coins that the chain paid.
        EXPECT_GT(dump["store"]["CoinCount"].get<int>(), 0);
    }
}

TEST(ScriptDriver, ADragBeforeTheFirstLevelExistsWaitsForItAndPlacesThePop) {
    HeadlessGame game(5);
    // This is the drag of kPlaceTrayPop without the 30 frames before it, so it is the first thing
    // the game is asked to do.
    ASSERT_EQ(game.Play(R"({"drag": {"from": [0, -3.5], "to": [0.0, 0.5], "frames": 12}})"), 0)
        << game.errors();
    const nlohmann::json dump = game.Dump();
    EXPECT_EQ(dump["stage"], "GameStage");
    EXPECT_GT(Pops(dump), 0) << "the carried pop is on the board";
}

// A small panel of the driver's own below the canvas: a counting button, a toggle,
// a text and a hidden button, as the game's panels are made.
class TestPanel {
  public:
    explicit TestPanel(engine::Engine& engine) : canvas_(engine.canvas()) {
        engine::SceneObject& panel = Child(canvas_.sceneObject(), "DriverTestPanel");
        go_ = &Child(panel, "Go").AddBehaviour<engine::Button>();
        // The handler captures this, so the panel must stay at its address for as long as the
        // button can be pressed. The tests declare it after the game and play no script once it is
        // gone.
        go_->AddClickHandler([this] { ++clicks_; });
        // Right of the centre of the screen, 200 canvas units wide.
        go_->sceneObject().GetBehaviour<engine::RectTransform>()->anchoredPosition({300.0F, 0.0F});
        sound_ = &Child(panel, "Sound").AddBehaviour<engine::Toggle>();
        // At 200 units wide, the toggle spans -400 to -200 and the button 200 to 400, so a tap on
        // one cannot land on the other.
        sound_->sceneObject().GetBehaviour<engine::RectTransform>()->anchoredPosition({-300.0F, 0.0F});
        Child(panel, "Label").AddBehaviour<engine::Text>("12/20");
        hidden_ = &Child(panel, "Hidden").AddBehaviour<engine::Button>();
        // The object exists and has a path but is switched off, which lets a click on it be told
        // apart from a click on an unknown path.
        hidden_->sceneObject().SetActive(false);
    }

    int clicks() const { return clicks_; }
    engine::Button& go() { return *go_; }
    engine::Toggle& sound() { return *sound_; }

  private:
    // Each child gets its RectTransform here, before its control is added. The constructor relies
    // on that when it fetches the RectTransform and moves it without a null check.
    static engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& child = parent.scene().CreateObject(name);
        child.transform().SetParent(&parent.transform(), false);
        child.AddBehaviour<engine::RectTransform>().sizeDelta({200.0F, 200.0F});
        return child;
    }

    engine::Canvas& canvas_;
    // These pointers refer to behaviours held by the scene objects; the panel does not own them
    // and never deletes them.
    engine::Button* go_ = nullptr;
    engine::Toggle* sound_ = nullptr;
    engine::Button* hidden_ = nullptr;
    int clicks_ = 0;
};

TEST(ScriptDriver, ClickPressesAControlByItsPathAndTapPressesWhatLiesUnderThePoint) {
    HeadlessGame game(1);
    ASSERT_EQ(game.Play(R"({"step": 1})"), 0) << game.errors();
    TestPanel panel(game.engine());
    // The panels fill the screen: the button's centre is 300 canvas units right of the middle.
    const float scale = static_cast<float>(engine::HeadlessBackend::kWidth) / 1080.0F;
    const float go_x = (540.0F + 300.0F) * scale;
    const float middle_y = 960.0F * scale;
    // The button is pressed once by path and once by a tap on its centre. The last tap, near a
    // corner of the screen, must press neither control.
    ASSERT_EQ(game.Play(R"({"click": "DriverTestPanel/Go"}
{"click": "DriverTestPanel/Sound"}
{"tap": [)" + std::to_string(go_x) +
                        ", " + std::to_string(middle_y) + R"(]}
{"tap": [5, 5]})"),
              0)
        << game.errors();
    // One press by path and one by tap make two; a third would mean the corner tap had hit the
    // button.
    EXPECT_EQ(panel.clicks(), 2);
    EXPECT_TRUE(panel.sound().isOn());
    // Each click is a frame, each tap two.
    EXPECT_EQ(game.replies(), "{\"frame\":1}\n{\"frame\":2}\n{\"frame\":3}\n{\"frame\":5}\n{\"frame\":7}\n");

    panel.go().interactable(false);
    const nlohmann::json ui = game.Dump()["ui"];
    EXPECT_EQ(ui["texts"]["DriverTestPanel/Label"], "12/20");
    EXPECT_EQ(ui["buttons"]["DriverTestPanel/Go"], false);
    // A toggle is dumped as an object with two fields, whereas a button is a single boolean.
    EXPECT_EQ(ui["toggles"]["DriverTestPanel/Sound"], (nlohmann::json{{"interactable", true}, {"on", true}}));
    EXPECT_FALSE(ui["buttons"].contains("DriverTestPanel/Hidden"))
        << "inactive controls are not on the screen";
}

TEST(ScriptDriver, AClickOnNoControlOrOneThatTakesNoTapsIsAWrongLine) {
    // Each case pairs a line with a part of the error text it must produce, so a line refused for
    // the wrong reason also fails.
    const struct {
        const char* line;
        const char* says;
    } wrong_clicks[] = {
        {R"({"click": "DriverTestPanel/Nothing"})", "no user-interface object"},
        {R"({"click": "Nowhere/Go"})", "no user-interface object"},
        {R"({"click": ""})", "no user-interface object"},
        {R"({"click": 3})", "no user-interface object"},
        {R"({"click": "DriverTestPanel/Hidden"})", "not active"},
        {R"({"click": "DriverTestPanel/Label"})", "not a button or a toggle"},
        {R"({"click": "DriverTestPanel/Go"})", "not interactable"},
        {R"({"tap": [1]})", "tap takes an array of 2 numbers"},
    };
    for (const auto& wrong : wrong_clicks) {
        HeadlessGame game(1);
        TestPanel panel(game.engine());
        // Switching the button off lets one panel serve every case. The click count of zero below
        // then shows that a refused press does not reach the handler.
        panel.go().interactable(false);
        EXPECT_EQ(game.Play(std::string("{\"step\": 1}\n") + wrong.line + "\n{\"step\": 1}\n"),
                  ScriptDriver::kBadScript)
            << wrong.line;
        EXPECT_NE(game.errors().find("script line 2: "), std::string::npos) << game.errors();
        EXPECT_NE(game.errors().find(wrong.says), std::string::npos) << game.errors();
        EXPECT_EQ(game.replies(), "{\"frame\":1}\n") << wrong.line;
        EXPECT_EQ(panel.clicks(), 0);
    }
}

TEST(ScriptDriver, ARestartDuringPlayRebuildsTheLevelInsteadOfEndingIt) {
    HeadlessGame game(5);
    ASSERT_EQ(game.Play(std::string(kPlaceTrayPop) + R"({"step": 20})"), 0) << game.errors();
    const nlohmann::json before = game.Dump();
    ASSERT_EQ(before["stage"], "GameStage");
    ASSERT_GT(Pops(before), 0) << "a pop is on the board when the restart comes";
    // Play has already been running for the drag and 20 more frames, so balls caught by then are
    // missing from this count.
    const int balls_at_start = LiveBalls(game.Dump());

    ASSERT_EQ(game.Play(R"({"stage": "Restart"}
{"step": 2})"),
              0)
        << game.errors();
    const nlohmann::json after = game.Dump();
    EXPECT_EQ(after["stage"], "GameStage");
    EXPECT_EQ(after["store"]["LevelNo"], before["store"]["LevelNo"]);
    EXPECT_EQ(after["store"]["MergeSlots"], before["store"]["MergeSlots"]);
    EXPECT_EQ(Pops(after), 0);
    // The rebuilt board may hold more balls than were counted: if 2 of 30 had been caught, 28 were
    // counted and 30 are back. Equality would therefore be too strict.
    EXPECT_GE(LiveBalls(after), balls_at_start) << "the board is built again in full";
}

TEST(ScriptDriver, BallsStartClearOfEveryObstacleAndWall) {
    // A board crowded with turned walls and every kind of obstacle, so many first
    // draws land inside a piece and must be drawn again.
    TempFolder assets;
    // The folders must exist first, because neither copy_file nor ofstream creates missing parent
    // folders.
    std::filesystem::create_directories(assets.path() / "config");
    std::filesystem::create_directories(assets.path() / "levels");
    std::filesystem::copy_file(std::filesystem::path(PC_ASSETS_DIR) / "config" / "game.json",
                               assets.path() / "config" / "game.json");
    nlohmann::json level = {{"obstacles", nlohmann::json::array()},
                            {"fans", nlohmann::json::array()},
                            {"bands", nlohmann::json::array()},
                            {"walls", nlohmann::json::array()},
                            {"circles", nlohmann::json::array()}};
    const char* types[] = {"Rectangle", "Cylinder", "Hexagon", "Pentagon", "Line"};
    int n = 0;
    // Eleven rows of five columns give 55 pieces, with x from -2 to 2 and z from -4 to 4. The
    // angle grows by 17 degrees per piece, so neighbours are turned differently.
    for (int row = 0; row <= 10; ++row) {
        for (int column = 0; column <= 4; ++column, ++n) {
            const nlohmann::json position = {-2.0F + static_cast<float>(column), 0.0F,
                                             -4.0F + 0.8F * static_cast<float>(row)};
            const nlohmann::json rotation = {0.0F, 17.0F * static_cast<float>(n), 0.0F};
            // Every third piece is a wall, which makes 19 walls and 36 obstacles.
            if (n % 3 == 0) {
                level["walls"].push_back({{"position", position},
                                          {"rotation", rotation},
                                          {"breakable", false},
                                          {"breakCount", 0}});
            } else {
                // A row has five columns, so n % 5 equals the column: column 0 holds rectangles
                // and column 4 lines. Walls fall in different columns from row to row, so all five
                // types remain on the board.
                level["obstacles"].push_back(
                    {{"position", position}, {"rotation", rotation}, {"type", types[n % 5]}});
            }
        }
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the game is created and reads it.
    std::ofstream(assets.path() / "levels" / "crowded.json") << level.dump();
    std::ofstream(assets.path() / "levels" / "levelset.json")
        << R"({"randomStartLevel": 1, "levels": [{"file": "crowded.json", "purpose": "crowded"}]})";

    HeadlessGame game(3, assets.path().string());
    ASSERT_EQ(game.Play(R"({"step": 1})"), 0) << game.errors();
    // The radius comes from the same configuration the game loads, so the check follows any change
    // of ball size.
    const float radius =
        0.5F *
        nlohmann::json::parse(std::ifstream(assets.path() / "config" / "game.json"))["ballSize"].get<float>();
    std::array<engine::Collider*, 4> touched{};
    int balls = 0;
    const std::uint32_t solid = Layers::Mask(Layer::Wall) | Layers::Mask(Layer::Obstacle);
    const nlohmann::json dump = game.Dump();
    for (const auto& entity : dump["contexts"]["Game"]) {
        if (!entity.contains("Ball")) {
            continue;
        }
        ++balls;
        const auto& at = entity["Position"]["Value"];
        const glm::vec3 centre(at[0].get<float>(), at[1].get<float>(), at[2].get<float>());
        // The probe is as large as the ball itself, so even a slight overlap with a wall or an
        // obstacle is counted.
        EXPECT_EQ(game.engine().physics().SphereOverlap(centre, radius, solid, touched), 0)
            << "a ball starts inside a piece at " << at.dump();
    }
    // Without this the test would also pass on a board with no balls, since the loop would check
    // nothing.
    EXPECT_GT(balls, 0);
}

}  // namespace
