// The game is killed (SIGKILL) at random moments while the script driver plays it,
// many of them inside the frame that ends a level or makes a purchase; after every
// kill the store must be intact, hold every write the driver acknowledged, and show
// the level end or the purchase whole or not at all. PC_KILL_ROUNDS sets the number
// of kills of each test (a few by default; a hundred or more for a full run).
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "app/CanvasPath.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "input/MergeSlotInput.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"
#include "ui/MergeSlotsScene.h"
#include "ui/SlotPop.h"

namespace {

namespace fs = std::filesystem;

// What the parent reads from the store file of a dead game.
class StoreFile {
  public:
    explicit StoreFile(const fs::path& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~StoreFile() { sqlite3_close(db_); }
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    [[nodiscard]] std::string Check() const { return Text("PRAGMA integrity_check").value_or("unreadable"); }
    [[nodiscard]] std::int64_t Int(const std::string& key, std::int64_t fallback) const {
        const auto text = Text("SELECT int_value FROM kv WHERE key = '" + key + "'");
        return text ? std::stoll(*text) : fallback;
    }
    // Every stored value, key by key, as one text to compare.
    [[nodiscard]] std::string All() const {
        return Text("SELECT group_concat(key || '=' || coalesce(int_value, text_value), ';') FROM "
                    "(SELECT * FROM kv ORDER BY key)")
            .value_or("");
    }

  private:
    [[nodiscard]] std::optional<std::string> Text(const std::string& sql) const {
        sqlite3_stmt* statement = nullptr;
        std::optional<std::string> result;
        if (db_ != nullptr && sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return result;
    }

    sqlite3* db_ = nullptr;
};

constexpr const char* kUpgrades[] = {"MultiplierLevelKey", "PopSizeLevelKey", "PopTimeLevelKey",
                                     "BallCountLevelKey", "AddedBallCountKey"};

int Rounds(int fallback) {
    const char* asked = std::getenv("PC_KILL_ROUNDS");
    return asked != nullptr ? std::max(1, std::atoi(asked)) : fallback;
}

// Sends a line and waits for its reply: only then is it acknowledged.
bool Ask(GameProcess& game, const std::string& line, std::string& reply) {
    return game.Send(line) && game.ReadLine(reply, std::chrono::seconds(30));
}

TEST(KillTest, NoKillCorruptsTheStoreLosesAnAcknowledgedWriteOrTearsALevelEnd) {
    // Levels without balls: a placed pop bursts and the level is won, so every
    // round has a level end, at a frame that is the same in every round.
    TempFolder folder;
    const fs::path assets = folder.path() / "assets";
    const fs::path data = folder.path() / "data";
    fs::copy(PC_ASSETS_DIR, assets, fs::copy_options::recursive);
    fs::create_directory(data);
    {
        std::ifstream in(assets / "config" / "game.json");
        nlohmann::json config = nlohmann::json::parse(in);
        config["baseBallCount"] = 0;
        config["ballCountPerLevel"] = 0;
        std::ofstream(assets / "config" / "game.json") << config.dump(2);
    }
    const std::vector<std::string> args = {"--script",      "-",          "--seed",     "7", "--assets-dir",
                                           assets.string(), "--data-dir", data.string()};
    const std::string upgrades =
        R"({"store": {"GameTutorial": true, "MultiplierLevel": 1, "PopSizeLevel": 1, "PopTimeLevel": 1, "BallCountLevel": 1, "AddedBallCount": 1}})";
    const std::string place_pop = R"({"drag": {"from": [0, -3.5], "to": [0.0, 0.5], "frames": 12}})";

    std::mt19937 random(12345);
    int corrupt = 0;
    int lost = 0;
    int torn = 0;
    int inside_level_end = 0;
    int level_ends_stored = 0;
    std::int64_t acknowledged = 0;
    const int rounds = Rounds(6);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::int64_t level_before = 0;
        {
            const StoreFile store(data / "progress.db");
            level_before = store.Int("LevelNoKey", 0);
        }
        GameProcess game(args);
        std::string reply;
        ASSERT_TRUE(Ask(game, upgrades, reply)) << "the game answers";
        ASSERT_TRUE(Ask(game, R"({"step": 30})", reply));
        ASSERT_TRUE(Ask(game, place_pop, reply));
        // Step towards the level end, frame by frame, with acknowledged writes between.
        const bool at_level_end = round % 4 != 3;
        int frames = 0;
        unsigned step_micros = 1000;
        bool playing = true;
        while (playing && frames < 600) {
            ASSERT_TRUE(Ask(
                game, R"({"store": {"ScreenshotIndex": )" + std::to_string(acknowledged + 1) + "}}", reply));
            ++acknowledged;
            ASSERT_TRUE(Ask(game, R"({"dump": true})", reply));
            playing = nlohmann::json::parse(reply)["stage"] == "GameStage";
            if (!playing) {
                break;
            }
            // The pop has a few frames left: the next step holds the level end.
            const auto pops = nlohmann::json::parse(reply)["contexts"]["Game"];
            float shortest = 1e9F;
            for (const auto& entity : pops) {
                if (entity.contains("PopTimer")) {
                    shortest = std::min(shortest, entity["PopTimer"]["Timer"].get<float>());
                }
            }
            // In the game's own float arithmetic: the next frame's countdown reaches zero.
            if (at_level_end && shortest - 1.0F / 60.0F <= 0.0F) {
                game.Send(R"({"step": 1})");
                // Within the time a frame takes to answer, so most kills land inside it.
                std::this_thread::sleep_for(std::chrono::microseconds(random() % (step_micros + 1)));
                ++inside_level_end;
                break;
            }
            if (!at_level_end && frames > static_cast<int>(random() % 120)) {
                game.Send(R"({"step": 100})");
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
                break;
            }
            const auto asked = std::chrono::steady_clock::now();
            ASSERT_TRUE(Ask(game, R"({"step": 1})", reply));
            step_micros = static_cast<unsigned>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                    std::chrono::steady_clock::now() - asked)
                                                    .count());
            ++frames;
        }
        game.Kill();
        (void)game.Wait();

        const StoreFile store(data / "progress.db");
        if (store.Check() != "ok") {
            ++corrupt;
            ADD_FAILURE() << "integrity check: " << store.Check();
            break;
        }
        if (store.Int("ScreenShotIndexKey", -1) < acknowledged) {
            ++lost;
            ADD_FAILURE() << "an acknowledged write went back";
        }
        const std::int64_t level_after = store.Int("LevelNoKey", 0);
        bool all_one = true;
        bool all_zero = true;
        for (const char* key : kUpgrades) {
            all_one = all_one && store.Int(key, -1) == 1;
            all_zero = all_zero && store.Int(key, -1) == 0;
        }
        const bool before = level_after == level_before && all_one;
        const bool after = level_after == level_before + 1 && all_zero;
        level_ends_stored += after ? 1 : 0;
        if (!before && !after) {
            ++torn;
            ADD_FAILURE() << "a torn level end: level " << level_before << " -> " << level_after;
        }
    }
    std::cout << "kill test: " << rounds << " kills (" << inside_level_end
              << " aimed at a level-ending frame, " << level_ends_stored << " with the level end stored), "
              << corrupt << " corrupt stores, " << lost << " lost acknowledged writes, " << torn
              << " torn level ends\n";
    EXPECT_EQ(corrupt + lost + torn, 0);
    EXPECT_GT(inside_level_end, 0);
}

// A purchase in the main menu: the lines that lead up to it (each acknowledged)
// and the one that makes it, in whose frames the kill is aimed.
struct Purchase {
    std::string name;
    std::vector<std::string> leadUp;
    std::string make;
};

std::string WorldPoint(const std::string& phase, glm::vec3 at) {
    return R"({"pointer": ")" + phase + R"(", "world": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + ", " + std::to_string(at.z) + "]}";
}

glm::vec3 PopOverPad(int slot) {
    glm::vec3 at = MergeSlotsScene::PadPosition(slot);
    at.y = SlotPop::kHeight;
    return at;
}

const std::vector<std::string> kMenuSetUp = {
    R"({"store": {"CoinCount": 100000, "GameTutorial": true, "AddTutorial": true, "UpgradeTutorial": true, "MergeTutorial": true, "MergeSlots": "0,0,-2,-1,-1,-1,-1,-1"}})",
    R"({"stage": "MainMenu"})", R"({"step": 40})"};

// A tap where the control is drawn in the menu set up for purchases, found in a game
// played the same way in this process.
std::string TapOn(const std::string& path) {
    HeadlessGame game(5);
    std::string script;
    for (const std::string& line : kMenuSetUp) {
        script += line + "\n";
    }
    EXPECT_EQ(game.Play(script), 0) << game.errors();
    const engine::Canvas& canvas = game.engine().canvas();
    const engine::SceneObject* object = CanvasPath::Find(canvas, path);
    EXPECT_NE(object, nullptr) << path;
    const auto* rect = object == nullptr ? nullptr : object->GetBehaviour<engine::RectTransform>();
    const glm::vec2 at = rect == nullptr ? glm::vec2(-1.0F) : canvas.CanvasToScreen(rect->canvasRect().center());
    return R"({"tap": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]}";
}

struct MenuRun {
    std::string before;  // the store when the purchase's line was sent
    std::string after;   // the store the game left
    std::chrono::microseconds took{0};
};

// Plays the menu set up for purchases, then `purchase`. Without a kill the game
// ends on its own; with one it is killed within `killWithin` of sending the
// purchase's line.
MenuRun PlayPurchase(const Purchase& purchase, const fs::path& data,
                     std::optional<std::chrono::microseconds> killWithin) {
    MenuRun run;
    GameProcess game({"--script", "-", "--seed", "5", "--data-dir", data.string()});
    std::string reply;
    for (const std::string& line : kMenuSetUp) {
        EXPECT_TRUE(Ask(game, line, reply)) << line;
    }
    for (const std::string& line : purchase.leadUp) {
        EXPECT_TRUE(Ask(game, line, reply)) << line;
    }
    run.before = StoreFile(data / "progress.db").All();
    const std::string& make = purchase.make;
    const auto sent = std::chrono::steady_clock::now();
    if (killWithin) {
        EXPECT_TRUE(game.Send(make));
        static std::mt19937 random(2024);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (killWithin->count() + 1)));
        game.Kill();
    } else {
        EXPECT_TRUE(Ask(game, make, reply)) << make;
        run.took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - sent);
        game.CloseInput();
    }
    (void)game.Wait();
    run.after = StoreFile(data / "progress.db").All();
    return run;
}

TEST(KillTest, NoKillTearsAPurchaseMadeByClickTapOrPointer) {
    const glm::vec3 drag_to = PopOverPad(0) - glm::vec3(0.0F, 0.0F, MergeSlotInput::kDragOffsetZ);
    std::vector<std::string> merge_drag = {WorldPoint("down", PopOverPad(1))};
    for (int frame = 1; frame <= 8; ++frame) {
        const float along = static_cast<float>(frame) / 8.0F;
        merge_drag.push_back(WorldPoint("hold", PopOverPad(1) + (drag_to - PopOverPad(1)) * along));
    }
    const std::vector<Purchase> purchases = {
        {"buy pop by click", {}, R"({"click": "MainMenu/AddBallButton"})"},
        {"buy pop by tap", {}, TapOn("MainMenu/AddBallButton")},
        {"upgrade by click", {}, R"({"click": "MainMenu/Upgrades/Upgrade0/Buy"})"},
        {"upgrade by tap", {}, TapOn("MainMenu/Upgrades/Upgrade2/Buy")},
        {"next level by click", {}, R"({"click": "MainMenu/NextLevelButton"})"},
        {"next level by tap", {}, TapOn("MainMenu/NextLevelButton")},
        {"pad by pointer", {}, WorldPoint("down", MergeSlotsScene::PadPosition(2))},
        {"merge by pointer", merge_drag, WorldPoint("up", drag_to)},
    };

    struct Outcome {
        std::string before;
        std::string after;
        std::chrono::microseconds took;
    };
    std::vector<Outcome> unkilled;
    for (const Purchase& purchase : purchases) {
        SCOPED_TRACE(purchase.name);
        TempFolder folder;
        const MenuRun run = PlayPurchase(purchase, folder.path(), std::nullopt);
        // Otherwise nothing would be bought and no kill could tear it.
        ASSERT_NE(run.before, run.after) << "the purchase changes the store";
        unkilled.push_back({run.before, run.after, run.took});
    }

    int corrupt = 0;
    int lost = 0;
    int torn = 0;
    int bought = 0;
    // Each kind twice by default.
    const int rounds = Rounds(static_cast<int>(purchases.size()) * 2);
    for (int round = 0; round < rounds; ++round) {
        const std::size_t kind = static_cast<std::size_t>(round) % purchases.size();
        SCOPED_TRACE(purchases[kind].name + ", round " + std::to_string(round));
        TempFolder folder;
        const MenuRun run = PlayPurchase(purchases[kind], folder.path(), unkilled[kind].took);
        const StoreFile store(folder.path() / "progress.db");
        if (store.Check() != "ok") {
            ++corrupt;
            ADD_FAILURE() << "integrity check: " << store.Check();
            continue;
        }
        if (run.before != unkilled[kind].before) {
            ++lost;
            ADD_FAILURE() << "the acknowledged lines left " << run.before << "\nnot " << unkilled[kind].before;
        }
        bought += run.after == unkilled[kind].after ? 1 : 0;
        if (run.after != unkilled[kind].before && run.after != unkilled[kind].after) {
            ++torn;
            ADD_FAILURE() << "a torn purchase: " << run.after << "\nneither " << unkilled[kind].before
                          << "\nnor " << unkilled[kind].after;
        }
    }
    std::cout << "kill test: " << rounds << " kills in " << purchases.size() << " kinds of purchase ("
              << bought << " with the purchase stored), " << corrupt << " corrupt stores, " << lost
              << " lost acknowledged writes, " << torn << " torn purchases\n";
    EXPECT_EQ(corrupt + lost + torn, 0);
}

}  // namespace
