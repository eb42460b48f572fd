// Bad input of every kind, given to the executable itself: each is refused with a
// status and one line, or played without a word, within a second of CPU time and
// 200 MB of address space (limits the kernel enforces), never with a crash.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Counts newline characters, not pieces of text: a message without its final newline counts one
// short, so "a\nb" gives 1.
int Lines(const std::string& text) {
    int lines = 0;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// Puts `value` as written in place of whatever number the file gives `member`, so
// the cases outlive a retuning of the shipped configuration.
void SetNumber(const fs::path& file, const std::string& member, const std::string& value) {
    // The whole text is in memory before the same file is opened for writing at the end, which
    // empties it.
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The quotes make this an exact name: "ballCount" does not match "ballCountPerLevel". One
    // space after the colon is part of the key, so the configuration must be laid out that way,
    // and the first match in the file is the one changed.
    const std::string key = "\"" + member + "\": ";
    const auto at = text.find(key);
    // A failed ASSERT leaves this function only. The caller carries on with an unspoiled file, and
    // the test is already marked as failed.
    ASSERT_NE(at, std::string::npos) << member;
    const auto from = at + key.size();
    // The old value runs to the next comma, newline or closing brace, so this suits plain numbers,
    // not arrays or strings with commas. For "ballSpeed": 12.5, only the 12.5 is replaced and the
    // comma stays.
    const auto to = text.find_first_of(",\n}", from);
    text.replace(from, to - from, value);
    std::ofstream(file) << text;
}

void MakeFolder(const fs::path& path) {
    // The name must be free before a folder can take it. fs::remove deletes a file or an empty
    // folder and does nothing when the path does not exist.
    fs::remove(path);
    fs::create_directory(path);
}

// Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a game
// that opened it without looking at its type would hang.
void MakeFifo(const fs::path& path) {
    fs::remove(path);
    // mkfifo fails when the name is taken, hence the removal first.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

// /dev/zero gives bytes without end, so reading it to its end would run into the memory or CPU
// limit. The link also makes the game look at what the path leads to, not just at the path.
void LinkToZero(const fs::path& path) {
    fs::remove(path);
    fs::create_symlink("/dev/zero", path);
}

// Deep(2) is "[[]]": the brackets balance, so the depth is the only thing wrong with the text.
std::string Deep(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

// One row of the table. `prepare` runs before the game starts, `script` is then sent to it, and
// `status` and `says` are compared once it has ended.
struct Case {
    const char* name;
    // Spoils the copy of the assets (or leaves it) and answers the arguments.
    std::function<std::vector<std::string>(const fs::path& assets, const fs::path& data)> prepare;
    std::string script;  // standard input
    // The exit status expected: 2 for refused input or arguments, 1 for a data folder that cannot
    // be written, 0 for input that plays.
    int status;
    const char* says;       // nothing said at all when the input plays (status 0)
    // Handed to GameProcess. The case that sets it rests on file permissions, which would not stop
    // a game run by root.
    bool unprivileged = false;
};

// Arguments for a run of two frames that takes no script, for cases that spoil a file. The seed is
// fixed so that each run is the same.
std::vector<std::string> Play(const fs::path& assets, const fs::path& data) {
    return {"--headless",   "--frames",      "2",          "--seed",     "1",
            "--assets-dir", assets.string(), "--data-dir", data.string()};
}

// Has the signature of Case::prepare, so a row can name it directly when only the script is bad
// and the files stay as they are.
std::vector<std::string> Script(const fs::path& assets, const fs::path& data) {
    return {"--script", "-", "--seed", "1", "--assets-dir", assets.string(), "--data-dir", data.string()};
}

// Plays a frame on `data`, so that it holds a store; false when the game would not.
bool MakeStore(const fs::path& data) {
    // Names no assets folder, so a spoiled copy of the assets plays no part in making the store.
    GameProcess game({"--headless", "--frames", "1", "--seed", "1", "--data-dir", data.string()});
    return game.Wait(std::chrono::seconds(30)).status == 0;
}

// Sets stored values as another program could, outside what the game writes.
void Doctor(const fs::path& data, const std::string& sql) {
    // The game itself has to create the database first: sqlite3_open would otherwise make an empty
    // file, and the statements would find no kv table.
    ASSERT_TRUE(MakeStore(data));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data / "progress.db").c_str(), &other), SQLITE_OK);
    // EXPECT, not ASSERT, so that the connection is closed even when a statement fails.
    EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

// Runs a table of cases, each with its own copy of the assets, its own data folder and its own
// game process. To add a case, add a row; the loop at the end applies the same checks to them all.
TEST(BadInput, EveryKindIsRefusedWithAStatusAndOneLineWithinItsLimits) {
    const auto game_json = [](const fs::path& assets) { return assets / "config" / "game.json"; };
    const auto level_set = [](const fs::path& assets) { return assets / "levels" / "levelset.json"; };
    const auto level_one = [](const fs::path& assets) { return assets / "levels" / "level01.json"; };
    // Turns a function that spoils one file into a Case::prepare. The inner lambda captures by
    // copy because it runs long after `spoil`, a reference to a temporary, has gone.
    const auto spoil_game = [&](const std::function<void(const fs::path&)>& spoil) {
        return [=](const fs::path& assets, const fs::path& data) {
            spoil(game_json(assets));
            return Play(assets, data);
        };
    };
    // Overwrites the first level with one whose circles array holds `pieces` as raw JSON. The
    // other arrays are empty, so only the circles count towards the limit.
    const auto spoil_level = [&](const std::string& pieces) {
        return [=](const fs::path& assets, const fs::path& data) {
            std::ofstream(level_one(assets))
                << R"({"obstacles": [], "fans": [], "bands": [], "walls": [], "circles": [)" << pieces
                << "]}";
            return Play(assets, data);
        };
    };
    // The first entry gets no comma, since JSON allows none at the start of an array. The 20000
    // obstacles and the circle that carries them make the 20001 the message names.
    std::string many_obstacles;
    for (int i = 0; i < 20000; ++i) {
        many_obstacles += std::string(i == 0 ? "" : ",") + R"("Line")";
    }
    const std::string crowded_circle =
        R"({"position": [0, 0, 0], "radius": 1, "angle": 0, "speed": 0, "obstacles": [)" + many_obstacles +
        "]}";
    // Each circle carries one obstacle, so 2000 circles come to the 4000 pieces in the expected
    // message.
    std::string many_circles;
    for (int i = 0; i < 2000; ++i) {
        many_circles +=
            std::string(i == 0 ? "" : ",") +
            R"({"position": [0, 0, 0], "radius": 1, "angle": 0, "speed": 0, "obstacles": ["Line"]})";
    }
    // Spaces before the closing brace keep this valid JSON, so its length alone is at fault: 10 +
    // 100000 + 1 = 100011 bytes against the 65536 allowed.
    const std::string endless_line = R"({"step": 1)" + std::string(100000, ' ') + "}";

    // Some figures in the rows are worked out. Columns count from 1: {"step": and its space fill
    // nine, so 9e999 starts at 10, and in Deep(30000) the 65th bracket is the first past 64.
    // Deep(60) stays under that limit, so the unknown command is what gets reported. A hundred
    // years is 100 x 365 x 86400 s x 60 frames = 189216000000. The NUL line gives its length, 12 +
    // 13 = 25, because a string built from the bare literal would stop at the NUL.
    const std::vector<Case> cases = {
        {"a number beyond a double in the game configuration", spoil_game([](const fs::path& file) {
             // 9e999 is well-formed JSON, but the largest double is about 1.8e308.
             SetNumber(file, "ballSpeed", "9e999");
         }),
         "", 2, "beyond the range of a double"},
        {"the game configuration nested 100 000 deep",
         spoil_game([](const fs::path& file) { std::ofstream(file) << Deep(100000); }), "", 2,
         "nesting deeper than 64"},
        {"the game configuration a folder", spoil_game(MakeFolder), "", 2, "found a folder"},
        {"the game configuration a FIFO", spoil_game(MakeFifo), "", 2, "found a FIFO"},
        {"the game configuration a symlink to /dev/zero", spoil_game(LinkToZero), "", 2, "found a device"},
        {"the game configuration of 2 MiB",
         spoil_game([](const fs::path& file) { std::ofstream(file) << std::string(2 << 20, ' '); }), "", 2,
         "more than the 1048576 allowed"},
        {"a million balls at the start", spoil_game([](const fs::path& file) {
             SetNumber(file, "baseBallCount", "1e6");
         }),
         "", 2, "baseBallCount: expected a number from 0 to 1000"},
        {"a billion balls at the top upgrade", spoil_game([](const fs::path& file) {
             // The starting count stays as shipped, so the refusal has to come from the sum at the
             // top level, not from a limit on one member.
             SetNumber(file, "ballCountPerLevel", "1e9");
         }),
         "", 2,
         "ballCountPerLevel: expected baseBallCount + ballCountPerLevel x (ballCountMaxLevel - 1) from 0 to "
         "1000"},
        {"the level set a folder",
         [&](const fs::path& assets, const fs::path& data) {
             // `level_set` is captured by reference, which holds because the table and the loop
             // that runs it live in the same test body.
             MakeFolder(level_set(assets));
             return Play(assets, data);
         },
         "", 2, "found a folder"},
        {"the level set a FIFO",
         [&](const fs::path& assets, const fs::path& data) {
             MakeFifo(level_set(assets));
             return Play(assets, data);
         },
         "", 2, "found a FIFO"},
        {"a level of 20 000 pieces on one circle", spoil_level(crowded_circle), "", 2, "found 20001"},
        {"a level of 2 000 circles", spoil_level(many_circles), "", 2, "found 4000"},
        {"validate given a folder",
         [](const fs::path& assets, const fs::path&) {
             return std::vector<std::string>{"validate", (assets / "levels").string()};
         },
         "", 2, "found a folder"},
        {"validate given a FIFO",
         [](const fs::path& assets, const fs::path&) {
             // pipe.json is a new name, so no shipped file is replaced; MakeFolder and MakeFifo
             // accept a path that does not exist yet.
             MakeFifo(assets / "pipe.json");
             return std::vector<std::string>{"validate", (assets / "pipe.json").string()};
         },
         "", 2, "found a FIFO"},
        {"validate given /dev/zero",
         [](const fs::path&, const fs::path&) {
             return std::vector<std::string>{"validate", "/dev/zero"};
         },
         "", 2, "found a device"},
        {"--script given a folder",
         [](const fs::path& assets, const fs::path& data) {
             // The folder exists and can be read, so its type is the only reason to refuse it as a
             // script.
             return std::vector<std::string>{"--script", assets.string(), "--data-dir", data.string()};
         },
         "", 2, "is a folder, not a file"},
        {"a script line with a number beyond a double", Script, "{\"step\": 1}\n{\"step\": 9e999}\n", 2,
         "script line 2: not valid JSON at column 10 (the number 9e999"},
        {"a script line nested 30 000 deep", Script, "{\"step\": 1}\n" + Deep(30000) + "\n", 2,
         "script line 2: not valid JSON at column 65 (nesting deeper than 64"},
        {"an unknown command nested deep", Script, "{\"jump\": " + Deep(60) + "}\n", 2,
         "script line 1: unknown command"},
        {"a script line without end", Script, endless_line + "\n", 2,
         "script line 1: longer than 65536 bytes"},
        {"a step of a hundred years", Script, "{\"step\": 189216000000}\n", 2,
         "script line 1: step takes a whole number of frames from 0 to 1000000"},
        {"a screen point beyond a float", Script, "{\"pointer\": \"down\", \"screen\": [1e39, 0]}\n", 2,
         "script line 1: screen takes an array of 2 numbers"},
        {"a stored coin count beyond an integer", Script, "{\"store\": {\"CoinCount\": 1e300}}\n", 2,
         "script line 1:"},
        {"a script line holding a NUL byte", Script, std::string("{\"step\": 1}\n{\"step\"\0: 1}\n", 25), 2,
         "script line 2: holds a NUL byte"},
        {"--until-level without --bot",
         [](const fs::path&, const fs::path& data) {
             return std::vector<std::string>{"--until-level", "5", "--data-dir", data.string()};
         },
         "", 2, "--until-level applies only with --bot"},
        {"an option given twice",
         [](const fs::path& assets, const fs::path& data) {
             // Play already holds --frames 2. The second one has a valid value too, so the
             // repetition is the only fault.
             std::vector<std::string> args = Play(assets, data);
             args.insert(args.end(), {"--frames", "6"});
             return args;
         },
         "", 2, "--frames is given twice"},
        {"pointers far beyond the board, on the screen and in the world", Script,
         R"({"pointer": "down", "screen": [270, 1e20]}
{"step": 30}
{"pointer": "up", "screen": [-3e38, 3e38]}
{"pointer": "down", "world": [1e30, 0, -1e30]}
{"pointer": "hold", "world": [3e38, 3e38, 3e38]}
{"pointer": "up", "world": [0, -1e30, 0]}
{"tap": [1e18, -1e18]}
{"drag": {"from": [0, -3.5], "to": [1e30, 1e30], "frames": 3}}
{"drag": {"from": [-3e38, 3e38], "to": [3e38, -3e38], "frames": 2}}
{"step": 30}
)",
         0, ""},
        {"stored values the game never writes",
         [](const fs::path& assets, const fs::path& data) {
             // UPDATE succeeds even when it matches no row, while INSERT OR REPLACE writes its row
             // either way. The values lie at the ends of a 32-bit integer or, for the coins, past
             // them.
             Doctor(data,
                    "UPDATE kv SET int_value = 1000000000000 WHERE key = 'CoinCountKey';"
                    "INSERT OR REPLACE INTO kv VALUES('LevelNoKey', 2147483647, NULL);"
                    "INSERT OR REPLACE INTO kv VALUES('AddedBallCountKey', -1, NULL);"
                    "INSERT OR REPLACE INTO kv VALUES('MultiplierLevelKey', -2147483648, NULL);"
                    "INSERT OR REPLACE INTO kv VALUES('GameTutorialKey', 1, NULL);"
                    "INSERT OR REPLACE INTO kv VALUES('AddTutorialKey', 1, NULL);"
                    "INSERT OR REPLACE INTO kv VALUES('UpgradeTutorialKey', 1, NULL);"
                    "INSERT OR REPLACE INTO kv VALUES('MergeTutorialKey', 1, NULL);"
                    "INSERT OR REPLACE INTO kv VALUES('MergeSlotsKey', NULL, "
                    "'2147483647,2147483647,-2,-1,-1,-1,-1,-1');");
             // The script then raises the stage, clicks the buttons that use these values and
             // dumps the state, so the odd numbers are worked with and not merely loaded.
             return Script(assets, data);
         },
         "{\"stage\": \"MainMenu\"}\n{\"step\": 30}\n{\"click\": \"MainMenu/AddBallButton\"}\n"
         "{\"click\": \"MainMenu/NextLevelButton\"}\n{\"step\": 30}\n{\"dump\": true}\n",
         0, ""},
        {"a game configuration without the members this game adds", spoil_game([](const fs::path& file) {
             // The temporary stream is closed at the end of this statement, before the file is
             // opened again for writing.
             auto config = nlohmann::json::parse(std::ifstream(file));
             // Erasing a member that is not there does nothing, so this row would still pass if
             // the shipped file lost it.
             config.erase("privacyPolicyUrl");
             std::ofstream(file) << config.dump();
         }),
         "", 0, ""},
        {"a data folder that cannot be written",
         [](const fs::path& assets, const fs::path& data) {
             // The store has to be made while the folder is still writable. EXPECT is used because
             // ASSERT cannot return from a lambda that returns a value.
             EXPECT_TRUE(MakeStore(data));
             // The game runs as another user: the folders above must let it through.
             fs::permissions(data.parent_path(), fs::perms::owner_all | fs::perms::group_read |
                                                     fs::perms::group_exec | fs::perms::others_read |
                                                     fs::perms::others_exec);
             // Only root can give files away, and root's own files would be closed to the other
             // user. Handing them over leaves the folder, not the files in it, as the thing that
             // cannot be written.
             if (geteuid() == 0) {
                 for (const auto& entry : fs::directory_iterator(data)) {
                     EXPECT_EQ(chown(entry.path().c_str(), GameProcess::kUnprivileged, GameProcess::kUnprivileged), 0);
                 }
             }
             // Replaces the folder's permissions, leaving no write bit for anyone. It comes last
             // because nothing can be created in the folder afterwards.
             fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
             return Play(assets, data);
         },
         "", 1, "cannot write in the data folder", true},
    };
    // A new folder for each case keeps one case's spoiled files or store from reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path assets = folder.path() / "assets";
        const fs::path data = folder.path() / "data";
        // Cases spoil this copy, never the assets the tests were built with.
        fs::copy(PC_ASSETS_DIR, assets, fs::copy_options::recursive);
        fs::create_directory(data);
        // May run a game of its own to fill the store; that one has ended before the game under
        // test starts.
        const std::vector<std::string> args = c.prepare(assets, data);
        GameProcess game(args, c.unprivileged);
        // The result is not checked: a game that refuses its arguments may be gone before it reads
        // any input.
        game.Send(c.script);
        // This limit is in elapsed time. A game blocked on a FIFO uses no CPU, so the CPU limit
        // would never end it.
        const GameProcess::Ended ended = game.Wait(std::chrono::seconds(30));
        // So that the temporary folder can go, whoever runs the test.
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
        // The order matters: a game that timed out has not exited by itself, and a status means
        // something only for one that has. ASSERT here also skips the cases that remain.
        ASSERT_FALSE(ended.timedOut) << "still running after 30 s";
        ASSERT_TRUE(ended.exited) << "killed by signal " << ended.signal << " (SIGXCPU: over the CPU limit)\n"
                                  << ended.err;
        EXPECT_EQ(ended.status, c.status) << ended.err << ended.out;
        // validate lists its problems and a summary on standard output; everything else
        // says one line on standard error.
        const bool validate = args.front() == "validate";
        const std::string& said = validate ? ended.out : ended.err;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // For a game that plays, the count of 0 is the check that it kept silent.
        const int lines = c.status == 0 ? 0 : 1;
        EXPECT_EQ(Lines(said), validate ? 2 : lines) << said;
    }
}

// Three games in turn on one data folder: the first holds it, the second is refused, and the third
// gets in after the first has been killed.
TEST(BadInput, ASecondGameOnTheSameDataFolderIsRefusedAtStart) {
    TempFolder data;
    GameProcess first({"--script", "-", "--seed", "1", "--data-dir", data.path().string()});
    // Only a reply proves that the first game is past its start and has the folder. Without
    // waiting for it, the second game could get there first.
    ASSERT_TRUE(first.Send(R"({"step": 1})"));
    std::string reply;
    ASSERT_TRUE(first.ReadLine(reply)) << "the first game answers";

    // The folder is the only thing in its way: the same arguments play for the third game.
    GameProcess second({"--headless", "--frames", "1", "--seed", "1", "--data-dir", data.path().string()});
    const GameProcess::Ended refused = second.Wait(std::chrono::seconds(30));
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_EQ(Lines(refused.err), 1) << refused.err;
    EXPECT_NE(refused.err.find("another Pop Cascade is already running with the data folder"),
              std::string::npos)
        << refused.err;

    // Once the first game is gone, however it went, the folder is free again.
    first.Kill();
    (void)first.Wait();
    // Wait has returned by now, so the first process is gone before this one asks for the folder.
    GameProcess third({"--headless", "--frames", "1", "--seed", "1", "--data-dir", data.path().string()});
    EXPECT_EQ(third.Wait(std::chrono::seconds(30)).status, 0);
}

// Another connection keeps the store locked while the game runs. The game must report the lost
// write twice, in the command's reply and on standard error, and end with status 1.
TEST(BadInput, ACommandWhoseWritesCannotBeSavedSaysSoAndTheRunFails) {
    TempFolder data;
    {
        // Makes the store, so that there is a database to lock. The inner scope ends this game
        // before the lock is taken.
        GameProcess make_store(
            {"--headless", "--frames", "1", "--seed", "1", "--data-dir", data.path().string()});
        ASSERT_EQ(make_store.Wait(std::chrono::seconds(30)).status, 0);
    }
    // Another program holds the store's write lock for the whole run.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() / "progress.db").c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would take none until its first write,
    // and the game could save.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    GameProcess game({"--script", "-", "--seed", "1", "--data-dir", data.path().string()});
    game.Send(R"({"step": 1})");
    // The command whose write cannot be saved; the step before it is an ordinary command.
    game.Send(R"({"store": {"CoinCount": 50}})");
    const GameProcess::Ended ended = game.Wait(std::chrono::seconds(30));
    // The lock is let go only after the game has ended, so a late retry cannot succeed.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(ended.status, 1) << ended.err;
    EXPECT_NE(ended.out.find("\"saveError\":\"cannot save progress"), std::string::npos) << ended.out;
    EXPECT_NE(ended.err.find("could not be saved"), std::string::npos) << ended.err;
}

}  // namespace
