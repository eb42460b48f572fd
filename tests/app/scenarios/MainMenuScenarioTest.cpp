#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenarios/MenuScenario.h"
#include "engine/Engine.h"
#include "engine/services/Analytics.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "persistence/Registry.h"
#include "ui/MainMenuPanel.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

namespace {

// These object paths serve twice: as targets for Click and as keys into the dump's "ui" texts and
// buttons, so a renamed object breaks both uses.
constexpr const char* AddBall = "MainMenu/AddBallButton";
constexpr const char* BallPrice = "MainMenu/AddBallButton/BallPrice";
constexpr const char* NextLevel = "MainMenu/NextLevelButton";
constexpr const char* Play = "MainMenu/PlayButton";

// Upgrade(0, "Buy") gives "MainMenu/Upgrades/Upgrade0/Buy". Type 0 is the multiplier, 1 the ball
// count, 2 the pop size and 3 the pop's lifetime.
std::string Upgrade(int type, const char* part) {
    return "MainMenu/Upgrades/Upgrade" + std::to_string(type) + "/" + part;
}

// The step the tutorial hand is on: 1 for adding a ball, 2 for merging, 3 for the upgrade, and -1
// when no step shows.
int Finger(const nlohmann::json& dump) {
    return Scenario::Only(dump, "Finger")["Finger"]["Index"];
}

// Reads the live balance. The saved one is store.CoinCount, which tests compare separately where
// saving matters.
int Coins(const nlohmann::json& dump) {
    return Scenario::DataOf(dump, "Currency")["Count"];
}

// The analytics events of one game, read back from its log.
class EventLog {
  public:
    // The process id and the test's name keep tests running side by side from sharing a file.
    explicit EventLog(engine::Engine& engine)
        : file_(::testing::TempDir() + "pc_menu_events_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl") {
        // A file left under the same name would add its old events to the counts, so it goes
        // before the log is opened.
        std::filesystem::remove(file_);
        EXPECT_TRUE(engine.analytics().Open(file_).ok());
    }
    ~EventLog() { std::filesystem::remove(file_); }
    // A copy would delete the file in its own destructor while the first object still reads it.
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Parses the file afresh on each call, one JSON object per line, so events written since the
    // last call are included. A file that cannot be opened gives an empty list, and a malformed
    // line throws.
    [[nodiscard]] std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(file_);
        for (std::string line; std::getline(in, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }
    [[nodiscard]] std::size_t Count(const char* name) const {
        std::size_t count = 0;
        for (const nlohmann::json& event : Events()) {
            count += event["event"] == name ? 1U : 0U;
        }
        return count;
    }

  private:
    std::filesystem::path file_;
};

TEST(MainMenuScenario, ANewPlayerBuysAPopMergesItAndBuysTheFirstUpgradeAsTheHandShows) {
    MenuScenario menu("win", 1);
    const EventLog log(menu.engine());
    menu.Step(1);

    // The first visit with no coins gives the price of a pop and points at the add-ball button.
    nlohmann::json dump = menu.EnterMainMenu();
    EXPECT_EQ(log.Count("main_menu_loaded"), 1U);
    EXPECT_EQ(Finger(dump), 1);
    EXPECT_EQ(Coins(dump), 100);
    EXPECT_EQ(dump["ui"]["texts"][BallPrice], "100");
    EXPECT_EQ(dump["ui"]["buttons"][AddBall], true);
    // What the step blocks looks blocked.
    EXPECT_EQ(dump["ui"]["buttons"][Play], false);
    EXPECT_EQ(dump["ui"]["buttons"][NextLevel], false);
    EXPECT_EQ(dump["ui"]["buttons"][Upgrade(0, "Buy")], false);

    // The pop goes to the lowest empty pad, slot 3; the hand moves on to the merge.
    dump = menu.Click(AddBall);
    EXPECT_EQ(menu.SoundsStarted("PurchaseSound"), 1);
    EXPECT_EQ(Finger(dump), 2);
    EXPECT_EQ(dump["store"]["AddTutorial"], true);
    EXPECT_EQ(dump["store"]["AddedBallCount"], 1);
    EXPECT_EQ(Coins(dump), 0);
    EXPECT_EQ(Scenario::Slots(dump), (std::vector<int>{-2, 0, -2, 0, -1, -1, -1, -1}));
    EXPECT_EQ(MenuScenario::SlotPopOf(dump, 3)["PopMultiplier"]["Value"], 10);
    EXPECT_EQ(dump["ui"]["texts"][BallPrice], "450");
    EXPECT_EQ(dump["ui"]["buttons"][AddBall], false);

    menu.Step(1);
    dump = menu.DragSlot(1, 3);
    EXPECT_EQ(menu.SoundsStarted("Sound03"), 1) << "a merge has its own sound";
    EXPECT_EQ(Finger(dump), -1);
    EXPECT_EQ(dump["store"]["MergeTutorial"], true);
    EXPECT_EQ(Scenario::Slots(dump), (std::vector<int>{-2, -1, -2, 1, -1, -1, -1, -1}));

    // Back from play: the upgrade step, with enough for the first multiplier level.
    menu.EnterPlay();
    dump = menu.EnterMainMenu();
    EXPECT_EQ(log.Count("main_menu_loaded"), 2U);
    EXPECT_EQ(Finger(dump), 3);
    EXPECT_EQ(Coins(dump), 150);
    EXPECT_EQ(dump["ui"]["buttons"][Upgrade(0, "Buy")], true);
    for (int other = 1; other < 4; ++other) {
        EXPECT_EQ(dump["ui"]["buttons"][Upgrade(other, "Buy")], false) << "upgrade " << other << " waits";
    }
    EXPECT_EQ(dump["ui"]["buttons"][Play], false);
    EXPECT_EQ(dump["ui"]["buttons"][AddBall], false);
    dump = menu.Click(Upgrade(0, "Buy"));
    EXPECT_EQ(Finger(dump), -1);
    EXPECT_EQ(dump["store"]["UpgradeTutorial"], true);
    EXPECT_EQ(dump["store"]["MultiplierLevel"], 1);
    EXPECT_EQ(Coins(dump), 50);
    EXPECT_EQ(menu.SoundsStarted("PurchaseSound"), 2);
    // The pop on the pads is worth the new factor at once: 10 x 1.3.
    EXPECT_EQ(MenuScenario::SlotPopOf(dump, 3)["PopMultiplier"]["Value"], 13);
    EXPECT_EQ(dump["ui"]["texts"][Upgrade(0, "LevelText")], "Lv 2/10");
    EXPECT_EQ(dump["ui"]["texts"][Upgrade(0, "ValueText")], "1.3+<color=#92ee62ff>0.1</color>");
    // The step over, the other upgrades wait only for their price.
    EXPECT_EQ(menu.Step(1)["ui"]["buttons"][Upgrade(1, "Buy")], false);
    menu.SetCoins(100);
    EXPECT_EQ(menu.Step(1)["ui"]["buttons"][Upgrade(1, "Buy")], true);
}

TEST(MainMenuScenario, AMultiplierThatCannotRiseSkipsTheUpgradeStepAndPlayOpens) {
    // The "win" configuration with the multiplier kept at its first level.
    const TempFolder folder;
    std::filesystem::copy(TestData::Config("win"), folder.path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path game = folder.path() / "config" / "game.json";
    nlohmann::json config = nlohmann::json::parse(std::ifstream(game));
    config["multiplierMaxLevel"] = 1;
    std::ofstream(game) << config.dump(2);

    MenuScenario menu(folder.path().string(), 1);
    menu.Play(R"({"store": {"GameTutorial": true, "AddTutorial": true, "MergeTutorial": true}})");
    menu.Step(1);
    nlohmann::json dump = menu.EnterMainMenu();
    EXPECT_EQ(Finger(dump), -1);
    EXPECT_EQ(dump["ui"]["texts"][Upgrade(0, "PriceText")], "MAX");
    dump = menu.Click(Play);
    EXPECT_EQ(dump["stage"], "GameStage");
}

TEST(MainMenuScenario, ThePopPriceGrowsWithEveryPopBoughtAndNoPopIsSoldWithoutAnEmptyPad) {
    MenuScenario menu("win", 1);
    menu.Play(
        R"({"store": {"AddTutorial": true, "UpgradeTutorial": true, "GameTutorial": true, "AddedBallCount": 7, "MergeSlots": "-1,0,-2,-1,0,0,0,0"}})");
    menu.Step(1);
    nlohmann::json dump = menu.EnterMainMenu();
    // Seven pops bought put the price at 6750, shortened to 6.75K.
    EXPECT_EQ(dump["ui"]["texts"][BallPrice], "6.75K");
    menu.Play(R"({"store": {"AddedBallCount": 2}})");
    menu.SetCoins(5000);
    // SetCoins runs a frame itself but returns nothing, so another step is taken to get a dump.
    dump = menu.Step(1);
    // 1000 is past the plain range of the short format.
    EXPECT_EQ(dump["ui"]["texts"][BallPrice], "1K");

    dump = menu.Click(AddBall);
    EXPECT_EQ(Scenario::Slots(dump), (std::vector<int>{0, 0, -2, -1, 0, 0, 0, 0}));
    // The third pop costs 1000, leaving 4000 of 5000; the fourth costs 1750, leaving 2250. The
    // first goes to slot 0, the second past the locked slot 2 to slot 3.
    EXPECT_EQ(Coins(dump), 4000);
    EXPECT_EQ(dump["ui"]["texts"][BallPrice], "1.75K");
    dump = menu.Click(AddBall);
    EXPECT_EQ(Scenario::Slots(dump), (std::vector<int>{0, 0, -2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Coins(dump), 2250);
    // Every pad is full or locked: the button stays off whatever the coins.
    menu.SetCoins(1000000);
    dump = menu.Step(1);
    EXPECT_EQ(dump["ui"]["buttons"][AddBall], false);
}

// Nothing bought reaches the board until the next level is built.
struct UpgradeCase {
    int type;
    // The value text before anything is bought: the current value, then in colour markup what the
    // next level adds.
    const char* firstValue;
};

TEST(MainMenuScenario, EachUpgradeBoughtToItsTopShowsMaxAndActsInTheNextLevel) {
    const UpgradeCase upgrades[] = {
        {0, "1.2+<color=#92ee62ff>0.1</color>"},
        {1, "1+<color=#92ee62ff>4</color>"},
        {2, "0.75+<color=#92ee62ff>0.1</color>"},
        {3, "2.1+<color=#92ee62ff>0.5</color>"},
    };
    // The scene's prices for the nine levels to the top of 10, the last one charged past its end.
    int TopPrices = 0;
    for (std::size_t level = 0; level < 9; ++level) {
        TopPrices += MainMenuPanel::kUpgradePrices[std::min(level, MainMenuPanel::kUpgradePrices.size() - 1)];
    }
    for (const UpgradeCase& upgrade : upgrades) {
        SCOPED_TRACE(upgrade.type);
        MenuScenario menu("win", 1);
        // Slot 0 open, so no slot-purchase step holds the upgrades; a level-2 pop to play.
        menu.Play(
            R"({"store": {"AddTutorial": true, "UpgradeTutorial": true, "GameTutorial": true, "MergeSlots": "-1,2,-2,-1,-1,-1,-1,-1"}})");
        menu.Step(1);
        menu.EnterMainMenu();
        menu.SetCoins(TopPrices + 7);
        nlohmann::json dump = menu.Step(1);
        EXPECT_EQ(dump["ui"]["texts"][Upgrade(upgrade.type, "ValueText")], upgrade.firstValue);
        EXPECT_EQ(dump["ui"]["texts"][Upgrade(upgrade.type, "PriceText")], "100");
        EXPECT_EQ(dump["ui"]["texts"][Upgrade(upgrade.type, "LevelText")], "Lv 1/10");
        for (int level = 1; level <= 9; ++level) {
            dump = menu.Click(Upgrade(upgrade.type, "Buy"));
        }
        EXPECT_EQ(Coins(dump), 7);
        EXPECT_EQ(dump["ui"]["texts"][Upgrade(upgrade.type, "PriceText")], "MAX");
        EXPECT_EQ(dump["ui"]["texts"][Upgrade(upgrade.type, "LevelText")], "Lv 10/10");
        EXPECT_FALSE(dump["ui"]["buttons"].contains(Upgrade(upgrade.type, "Buy"))) << "the buy face is gone";
        EXPECT_TRUE(
            menu.Object("MainMenu/Upgrades/Upgrade" + std::to_string(upgrade.type) + "/Max").activeSelf());
        for (int other = 0; other < 4; ++other) {
            if (other != upgrade.type) {
                EXPECT_EQ(dump["ui"]["texts"][Upgrade(other, "LevelText")], "Lv 1/10");
            }
        }

        dump = menu.EnterPlay();
        const std::vector<nlohmann::json> balls = Scenario::Live(dump, "Ball");
        const nlohmann::json tray = Scenario::Only(dump, "PopToCarry");
        // 1 + 4 x 9 balls; the level-2 pop worth 10 x 2.1^2.
        EXPECT_EQ(balls.size(), upgrade.type == 1 ? 37U : 1U);
        EXPECT_EQ(tray["PopMultiplier"]["Value"], upgrade.type == 0 ? 44 : 14);
        dump = menu.DropPop(Scenario::kTrayPad, {0.0F, 3.0F});
        const nlohmann::json placed = Scenario::Only(dump, "Pop");
        EXPECT_NEAR(placed["Scale"]["Value"][0].get<float>(), upgrade.type == 2 ? 1.65F : 0.75F, 1e-5F);
        // Lived one frame: 2.1 + 0.5 x 9 + 0.4, or 2.1 + 0.4.
        EXPECT_NEAR(placed["PopTimer"]["Timer"].get<float>(), upgrade.type == 3 ? 7.0F : 2.5F, 0.02F);
    }
}

TEST(MainMenuScenario, TheNextLevelCostsTheWholeBalanceAndStartsAtOnceReportingItsNumber) {
    MenuScenario menu("win", 1);
    const EventLog log(menu.engine());
    menu.Play(
        R"({"store": {"GameTutorial": true, "AddTutorial": true, "UpgradeTutorial": true, "MultiplierLevel": 3, "MergeSlots": "0,2,-1,4,-1,-1,-1,1"}})");
    menu.Step(1);
    menu.EnterMainMenu();
    // One coin short on purpose: 1499 is rounded to "$1.5K" and reads like the price, yet the
    // button stays off, so it must go by the exact count and not by the text.
    menu.SetCoins(1499);
    nlohmann::json dump = menu.Step(1);
    EXPECT_EQ(dump["ui"]["texts"]["MainMenu/NextLevelButton/NextLevelPriceText"], "1.5K");
    EXPECT_EQ(dump["ui"]["texts"]["MainMenu/CoinCounter/CoinText"], "$1.5K");
    EXPECT_EQ(dump["ui"]["buttons"][NextLevel], false);

    menu.SetCoins(5000);
    // With 5000 in hand the balance still drops to 0, not to 3500. Slot 0 held a pop and stays
    // open as -1, the empty slot 2 is locked again as -2, slot 1 restarts with a level-0 pop, and
    // the multiplier level returns to 0.
    dump = menu.Click(NextLevel);
    EXPECT_EQ(dump["stage"], "GameStage");
    EXPECT_EQ(dump["store"]["LevelNo"], 1);
    EXPECT_EQ(Scenario::DataOf(dump, "LevelNumber")["Number"], 1);
    EXPECT_EQ(Coins(dump), 0);
    EXPECT_EQ(dump["store"]["CoinCount"], 0);
    EXPECT_EQ(dump["store"]["MultiplierLevel"], 0);
    // Tray slots that held pops stay open, slot 3 gets a pop of the level left.
    EXPECT_EQ(Scenario::Slots(dump), (std::vector<int>{-1, 0, -2, 0, -1, -1, -1, -1}));
    const std::vector<nlohmann::json> events = log.Events();
    // The checks below call back(), which is undefined on an empty vector, so the test has to stop
    // here if nothing was logged.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["event"], "level_started");
    EXPECT_EQ(events.back()["level"], 1);
    // The new level is on the board: the one pop of the tray.
    EXPECT_EQ(Scenario::Only(dump, "PopToCarry")["PopMultiplier"]["Value"], 10);
}

TEST(MainMenuScenario, CountsAndLevelsStoredAtTheirEndsStopThereThroughEveryPurchase) {
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    MenuScenario menu("win", 1);
    menu.Play(R"({"store": {"GameTutorial": true, "AddTutorial": true, "UpgradeTutorial": true, "MergeTutorial": true}})");
    // Values the game never writes, put in the store as another program could.
    engine::IKeyValueStore& store = menu.engine().store();
    store.SetInt("LevelNoKey", kTop);
    store.SetInt("AddedBallCountKey", -1);
    store.SetInt("MultiplierLevelKey", kTop);
    menu.Play(R"({"store": {"MergeSlots": "2147483647,2147483647,-1,-1,-1,-1,-1,-1"}})");
    menu.Step(1);
    menu.EnterMainMenu();
    menu.SetCoins(10000);

    // A count below 0 reads as 0: the first pop's price, paid rather than paid out.
    nlohmann::json dump = menu.Step(1);
    EXPECT_EQ(dump["ui"]["texts"][BallPrice], "100");
    dump = menu.Click(AddBall);
    EXPECT_EQ(Coins(dump), 9900);
    EXPECT_EQ(dump["store"]["AddedBallCount"], 1);

    // Two pops of the top merge level make one of the top level, not one below zero.
    dump = menu.DragSlot(0, 1);
    EXPECT_EQ(Scenario::Slots(dump), (std::vector<int>{-1, kTop, 0, -1, -1, -1, -1, -1}));

    // The level number stops where the level shown still fits.
    dump = menu.Click(NextLevel);
    EXPECT_EQ(dump["store"]["LevelNo"], Registry::MaxLevelNo);
    dump = menu.Step(1);
    EXPECT_EQ(dump["ui"]["texts"]["PlayPanel/LevelText"], "Level 2147483647");
}

TEST(MainMenuScenario, UpgradeLevelsStoredAboveTheirTopsStartAtTheTop) {
    // Upgrades of ten levels (0 to 9); a store that another program wrote.
    auto store = std::make_unique<engine::MemoryKeyValueStore>();
    store->SetInt("MultiplierLevelKey", std::numeric_limits<std::int32_t>::max());
    store->SetInt("BallCountLevelKey", 10);
    store->SetInt("PopSizeLevelKey", 9);
    store->SetInt("PopTimeLevelKey", 3);
    HeadlessGame game(1, "win", std::move(store));
    ASSERT_EQ(game.Play(R"({"step": 1})"), 0) << game.errors();
    const nlohmann::json dump = game.Dump();
    EXPECT_EQ(dump["store"]["MultiplierLevel"], 9);
    EXPECT_EQ(dump["store"]["BallCountLevel"], 9);
    EXPECT_EQ(dump["store"]["PopSizeLevel"], 9);
    EXPECT_EQ(dump["store"]["PopTimeLevel"], 3);
}

}  // namespace

namespace {

// Drops the lone tray pop in the way of the only ball of the "win" level, so the ball
// is caught; false when, with this seed, the way there is too close to a side.
bool CatchTheBall(Scenario& level) {
    // The ball exists only after the first frame, and its direction depends on the seed.
    const nlohmann::json dump = level.Step(1);
    const nlohmann::json ball = Scenario::Only(dump, "Ball");
    // A point 1.5 units ahead of the ball along its path.
    const glm::vec3 spot =
        Scenario::PositionOf(ball) + Scenario::Vec3(ball["BallDirection"]["Direction"]) * 1.5F;
    if (std::abs(spot.x) > 1.8F || std::abs(spot.z) > 3.8F) {
        return false;
    }
    level.DropPop(Scenario::kTrayPad, {spot.x, spot.z});
    return true;
}

// Level 2 leaves a level-2 pop worth 10 x 1.2^2 = 14.4, truncated to 14. Level 8 is capped at a
// level-6 pop, whose colour wraps round to 0 and whose worth is 10 x 1.2^6 = 29.86, truncated to
// 29.
TEST(MainMenuScenario, AWonLevelLeavesAPopOfItsNumberInSlotThreeUpToLevelSix) {
    struct Win {
        int levelNo;
        int slot3;
        int colour;
        int multiplier;
    };
    const Win wins[] = {{2, 2, 2, 14}, {8, 6, 0, 29}};
    for (const Win& win : wins) {
        SCOPED_TRACE(win.levelNo);
        // Tries seeds from 1 up, with a new game each time, until the ball's path is clear of the
        // sides. The loop has no end condition of its own: the assertion stops it at seed 20 and
        // the break ends it after a full check.
        for (std::uint32_t seed = 1;; ++seed) {
            ASSERT_LT(seed, 20U) << "no seed sends the ball clear of the sides";
            MenuScenario menu("win", seed);
            menu.Play(R"({"store": {"LevelNo": )" + std::to_string(win.levelNo) + "}}");
            if (!CatchTheBall(menu)) {
                continue;
            }
            // Stops at the first frame outside play, won or lost, or after 400 frames; the
            // assertion after it tells which it was.
            const auto [won, frames] =
                menu.StepUntil(400, [](const nlohmann::json& d) { return d["stage"] != "GameStage"; });
            ASSERT_EQ(won["stage"], "FinishComplete");
            EXPECT_EQ(Scenario::Slots(won)[3], win.slot3);
            EXPECT_EQ(won["store"]["LevelNo"], win.levelNo + 1);

            const nlohmann::json menu_dump = menu.EnterMainMenu();
            const nlohmann::json pop = MenuScenario::SlotPopOf(menu_dump, 3);
            EXPECT_EQ(pop["PopToCarry"]["Value"], win.colour);
            EXPECT_EQ(pop["PopMultiplier"]["Value"], win.multiplier);
            break;
        }
    }
}

TEST(MainMenuScenario, ALostLevelKeepsTheCoinsTheUpgradesAndTheSlots) {
    MenuScenario menu("fail", 1);
    menu.Play(
        R"({"store": {"GameTutorial": true, "AddTutorial": true, "UpgradeTutorial": true, "MultiplierLevel": 2, "PopSizeLevel": 1, "MergeSlots": "0,-2,-2,3,-1,-1,-1,-1"}})");
    nlohmann::json dump = menu.Step(1);
    menu.SetCoins(640);
    // The ball crawls here: a pop dropped across the board from it bursts untouched.
    const glm::vec3 ball = Scenario::PositionOf(Scenario::Only(dump, "Ball"));
    // Picks the opposite side on both axes: a ball at positive x and z gets the pop at (-1.8,
    // -2.0).
    const glm::vec2 away{ball.x > 0.0F ? -1.8F : 1.8F, ball.z > 0.0F ? -2.0F : 3.0F};
    menu.DropPop(Scenario::kTrayPad, away);
    const auto [lost, frames] =
        menu.StepUntil(400, [](const nlohmann::json& d) { return d["stage"] != "GameStage"; });
    ASSERT_EQ(lost["stage"], "FinishFail");

    dump = menu.EnterMainMenu();
    EXPECT_EQ(Coins(dump), 640);
    // The live count above and the saved one must agree, or the coins would change on the next
    // start.
    EXPECT_EQ(dump["store"]["CoinCount"], 640);
    EXPECT_EQ(dump["store"]["MultiplierLevel"], 2);
    EXPECT_EQ(dump["store"]["PopSizeLevel"], 1);
    EXPECT_EQ(Scenario::Slots(dump), (std::vector<int>{0, -2, -2, 3, -1, -1, -1, -1}));
    // The pops are back on their pads at the kept factor 1.4: 10, and 10 x 1.4^3.
    EXPECT_EQ(MenuScenario::SlotPopOf(dump, 0)["PopMultiplier"]["Value"], 10);
    // The factor is 1.2 + 2 x 0.1 = 1.4, and 10 x 1.4^3 = 27.44 is truncated to 27.
    EXPECT_EQ(MenuScenario::SlotPopOf(dump, 3)["PopMultiplier"]["Value"], 27);
    EXPECT_EQ(dump["ui"]["texts"][Upgrade(0, "LevelText")], "Lv 3/10");
    EXPECT_EQ(dump["ui"]["texts"][Upgrade(2, "LevelText")], "Lv 2/10");
}

}  // namespace
