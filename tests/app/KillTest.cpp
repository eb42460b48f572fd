// The game is killed (SIGKILL) at random moments while the script driver plays it,
// many of them inside the frame that ends a level; after every kill the store must
// be intact, hold every write the driver acknowledged, and show the level end
// whole or not at all. PC_KILL_ROUNDS sets the number of kills (a few by default;
// a hundred or more for a full run).
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "support/TempFolder.h"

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

int Rounds() {
    const char* asked = std::getenv("PC_KILL_ROUNDS");
    return asked != nullptr ? std::max(1, std::atoi(asked)) : 6;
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
    const int rounds = Rounds();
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

}  // namespace
