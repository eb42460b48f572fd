/*
 * Runs the store on real database files in temporary folders: round trips, damaged files, a killed
 * process, a locked database and the log beside the main file. A write outside a frame is
 * committed at once, while writes between BeginFrame and EndFrame are committed together. Commits
 * land in the log, which a worker folds into the main file at a checkpoint. Tests look at
 * committed data through a second connection or a copy of the main file, and call
 * WaitForCheckpoints before they rely on the worker's result.
 */
#include "engine/services/SqliteKeyValueStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/TempFolder.h"

using engine::SqliteKeyValueStore;

namespace {

// Uses EXPECT because an ASSERT cannot return from a function with a result. A failed open
// therefore yields null, which callers that go on must check. The caller owns the store; when the
// result is used as a temporary, the store closes at the end of that statement.
std::unique_ptr<SqliteKeyValueStore> OpenOrFail(const std::filesystem::path& path) {
    auto opened = SqliteKeyValueStore::Open(path);
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
}

std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    return names;
}

// Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa".
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Built by appending: GCC 12 warns falsely about "literal" + std::string.
std::string NumberedKey(std::string_view prefix, std::int32_t n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

}  // namespace

TEST(SqliteKeyValueStore, ValuesRoundTripAndSurviveReopening) {
    TempFolder folder;
    const auto path = folder.path() / "progress.db";
    {
        auto store = OpenOrFail(path);
        store->SetInt("CoinCountKey", 120);
        store->SetInt("CoinCountKey", -7);  // overwrite
        store->SetString("MergeSlotsKey", "-2,0,-2,-1,-1,-1,-1,-1,");
        store->SetString("", "");  // empty key and text are values like any other
        store->SetInt("Min", std::numeric_limits<std::int32_t>::min());
        store->SetString("Kind", "text first");
        store->SetInt("Kind", 3);  // a key changes kind
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
        store->DeleteKey("NeverWritten");
    }
    auto store = OpenOrFail(path);
    EXPECT_EQ(store->GetInt("CoinCountKey"), -7);
    EXPECT_EQ(store->GetString("MergeSlotsKey"), "-2,0,-2,-1,-1,-1,-1,-1,");
    EXPECT_EQ(store->GetString(""), "");
    EXPECT_EQ(store->GetInt("Min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("Kind"), 3);
    // A key holds one kind at a time: the later SetInt displaced the text, and asking for the
    // other kind gives nullopt instead of a converted value.
    EXPECT_EQ(store->GetString("Kind"), std::nullopt);
    EXPECT_EQ(store->GetInt("MergeSlotsKey"), std::nullopt);
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetInt("Gone"), std::nullopt);
    EXPECT_TRUE(store->HasKey("CoinCountKey"));

    store->DeleteAll();
    store->Save();
    EXPECT_FALSE(store->HasKey("CoinCountKey"));
    EXPECT_FALSE(store->HasKey(""));
    store->SetInt("After", 1);  // still usable after a wipe
    EXPECT_EQ(store->GetInt("After"), 1);
}

TEST(SqliteKeyValueStore, ANumberTooWideForItsKindReadsAsTheNearestThatFits) {
    TempFolder folder;
    const auto path = folder.path() / "progress.db";
    // Each store is a temporary that closes at the semicolon, so the table and both rows exist and
    // no store is open when the other connection changes them.
    OpenOrFail(path)->SetInt("Huge", 1);
    OpenOrFail(path)->SetInt("Tiny", 1);
    // Written by another program: this store only ever writes 32-bit numbers.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "UPDATE kv SET int_value = 1000000000000 WHERE key = 'Huge';"
                           "UPDATE kv SET int_value = -1000000000000 WHERE key = 'Tiny';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    auto store = OpenOrFail(path);
    // Cutting 1000000000000 down to its low 32 bits would give -727379968; the store has to clamp
    // to 2147483647 instead.
    EXPECT_EQ(store->GetInt("Huge"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetInt("Tiny"), std::numeric_limits<std::int32_t>::min());
}

TEST(SqliteKeyValueStore, PathsWithSpacesAndNonAsciiCharacters) {
    TempFolder folder;
    const auto dir = folder.path() / "Spiel Stand ü 存档";
    std::filesystem::create_directories(dir);
    const auto path = dir / "Fortschritt – ñ.db";
    OpenOrFail(path)->SetString("Name", "Zoë");
    // Reading the value back would not notice a mangled file name, since both opens would mangle
    // it alike; this looks for the file under its proper name.
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(OpenOrFail(path)->GetString("Name"), "Zoë");
}

TEST(SqliteKeyValueStore, UnreadableFilesAreMovedAsideOnceAndAFreshStoreStarts) {
    const auto write_garbage = [](const std::filesystem::path& path) {
        std::ofstream(path, std::ios::binary) << std::string(3000, 'x') << "not a database";
    };
    // A healthy database, but with someone else's table in it: the store must set it aside and not
    // add its own data to it.
    const auto write_foreign_database = [](const std::filesystem::path& path) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE photos(id INTEGER); INSERT INTO photos VALUES(1);", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    };
    const auto write_damaged_store = [](const std::filesystem::path& path) {
        {
            auto store = OpenOrFail(path);
            // 400 values of 200 bytes take up some 80000 bytes, so the part overwritten below lies
            // well within the file's data. The enclosing block closes the store first, which
            // leaves its content in the main file.
            for (int i = 0; i < 400; ++i) {
                store->SetString(NumberedKey("key", i), std::string(200, 'v'));
            }
        }
        // Scribble over the pages after the header.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites bytes 4196 to 12387. The first 4096-byte page stays intact, so the file still
        // looks like a database and the damage lies deeper.
        file.seekp(4096 + 100);
        file << std::string(8192, '\x5a');
    };
    const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>> cases = {
        {"garbage bytes", write_garbage},
        {"another program's database", write_foreign_database},
        {"a damaged store", write_damaged_store},
    };
    for (const auto& [name, make_file] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const auto path = folder.path() / "progress.db";
        make_file(path);
        // Taken before the store touches the file, to show later that the file set aside kept its
        // size.
        const auto bad_size = std::filesystem::file_size(path);

        testing::internal::CaptureStderr();
        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        store->SetInt("CoinCountKey", 5);
        // The first store is closed before the second opens. The capture covers both opens, so the
        // single report expected below means that the second one found a sound file.
        store.reset();
        store = OpenOrFail(path);
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(Occurrences(said, "could not be read"), 1) << said;
        EXPECT_EQ(store->GetInt("CoinCountKey"), 5);
        // "key1" was in the damaged store: the new store starts empty and does not salvage old
        // entries.
        EXPECT_FALSE(store->HasKey("key1"));
        std::vector<std::filesystem::path> moved;
        for (const auto& entry : Entries(folder.path())) {
            // The database's log may be moved along with it under the same prefix; leaving out
            // "-wal" names keeps the count to main files.
            if (entry.string().starts_with("progress.db.corrupt-") && !entry.string().ends_with("-wal")) {
                moved.push_back(folder.path() / entry);
            }
        }
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(std::filesystem::file_size(moved.front()), bad_size);
        EXPECT_NE(said.find(moved.front().string()), std::string::npos) << said;
    }
}

TEST(SqliteKeyValueStore, ReportsAFolderItCannotWriteTo) {
    TempFolder folder;
    // The parent folder does not exist and Open does not create it; the error has to name the
    // path.
    const auto opened = SqliteKeyValueStore::Open(folder.path() / "missing" / "progress.db");
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find("missing"), std::string::npos) << opened.error;

    // A folder in the way is not an unreadable store: it must not be moved.
    const auto blocked = folder.path() / "blocked.db";
    std::filesystem::create_directory(blocked);
    EXPECT_FALSE(SqliteKeyValueStore::Open(blocked).store);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
}

// Reads one key through a connection of its own, as another process would see the file.
std::optional<std::int64_t> ReadCommitted(const std::filesystem::path& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::int64_t> value;
    // Without SQLITE_OPEN_CREATE a missing file is an error; a plain sqlite3_open would create an
    // empty one and disturb what is being observed.
    if (sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT int_value FROM kv WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // If the table is not there yet, the prepare leaves a null statement; stepping it is an
        // error, not a row, and the result stays nullopt.
        if (sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    // Closed on failure as well, because sqlite3_open_v2 usually hands out a handle even when it
    // fails.
    sqlite3_close(db);
    return value;
}

TEST(SqliteKeyValueStore, AKilledProcessLosesNothingItWroteAndKeepsFramesWhole) {
    // Each round writes `last` and then a group of keys that must agree with it; a
    // round in a frame is one commit, so a kill never splits it.
    constexpr std::int32_t kGroup = 5;
    for (const bool in_frames : {false, true}) {
        SCOPED_TRACE(in_frames ? "writes in frames" : "single writes");
        TempFolder folder;
        const auto path = folder.path() / "progress.db";
        // The child reports finished rounds through this pipe: acks[0] is the reading end, acks[1]
        // the writing end.
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            auto opened = SqliteKeyValueStore::Open(path);
            for (std::int32_t i = 0; opened.store; ++i) {
                if (in_frames) {
                    opened.store->BeginFrame();
                }
                opened.store->SetInt(NumberedKey("n", i), i);
                opened.store->SetInt("last", i);
                for (std::int32_t k = 0; k < kGroup; ++k) {
                    opened.store->SetInt(NumberedKey("group", k), i);
                }
                if (in_frames) {
                    opened.store->EndFrame();
                }
                // Sent after the round's writes, and after EndFrame where there is one, so a
                // number in the pipe stands for a round that is already committed.
                if (write(acks[1], &i, sizeof i) != sizeof i) {
                    break;
                }
            }
            // Leaves without running destructors or the test framework's exit code in the forked
            // copy. A child that gets here exits normally, which the WIFSIGNALED check below turns
            // into a failure.
            _exit(1);
        }
        // The parent has to give up its writing end, or its reads would never see the end of the
        // pipe once the child is dead.
        close(acks[1]);
        std::int32_t last = -1;
        // Waits for round 300 so that the kill lands amid steady writing; the loop also ends if
        // the child quits early and the pipe closes.
        while (last < 300 && read(acks[0], &last, sizeof last) == sizeof last) {
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Rounds acknowledged between the last read and the kill are still in the pipe. Draining
        // it raises `last` to the newest round the child vouched for.
        for (std::int32_t more = 0; read(acks[0], &more, sizeof more) == sizeof more;) {
            last = more;
        }
        close(acks[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_GE(last, 300);

        testing::internal::CaptureStderr();
        auto store = OpenOrFail(path);
        // A kill is no damage: the log left behind is picked up without a report and without the
        // file being moved aside.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(store);
        // Every acknowledged write is there; the one in flight may or may not be.
        const std::int32_t stored_last = store->GetInt("last").value_or(-1);
        // May be greater than `last`: the kill can fall after a round's commit but before its
        // acknowledgement.
        EXPECT_GE(stored_last, last);
        for (std::int32_t i = 0; i <= last; ++i) {
            ASSERT_EQ(store->GetInt(NumberedKey("n", i)), i);
        }
        // Checked for frames alone, since a kill between single writes may leave the group partly
        // a round behind.
        if (in_frames) {
            for (std::int32_t k = 0; k < kGroup; ++k) {
                EXPECT_EQ(store->GetInt(NumberedKey("group", k)), stored_last) << "a torn frame";
            }
        }
    }
}

TEST(SqliteKeyValueStore, AFrameIsCommittedWholeWhenItEnds) {
    TempFolder folder;
    const auto path = folder.path() / "progress.db";
    auto store = OpenOrFail(path);
    store->SetInt("CoinCountKey", 1);
    EXPECT_EQ(ReadCommitted(path, "CoinCountKey"), 1);  // outside a frame: at once

    store->BeginFrame();
    store->SetInt("CoinCountKey", 0);
    store->SetInt("LevelNoKey", 4);
    // Save inside a frame must not commit early; the reads through the other connection below
    // still find the old state.
    store->Save();
    store->DeleteKey("CoinCountKey");
    // The frame reads its own writes; nobody else sees any of them yet.
    EXPECT_EQ(store->GetInt("LevelNoKey"), 4);
    EXPECT_FALSE(store->HasKey("CoinCountKey"));
    EXPECT_EQ(ReadCommitted(path, "CoinCountKey"), 1);
    EXPECT_EQ(ReadCommitted(path, "LevelNoKey"), std::nullopt);
    store->EndFrame();
    EXPECT_EQ(ReadCommitted(path, "CoinCountKey"), std::nullopt);
    EXPECT_EQ(ReadCommitted(path, "LevelNoKey"), 4);

    store->BeginFrame();
    // A wipe is held back like any other write of the frame: gone for the store itself, still
    // there for others until EndFrame.
    store->DeleteAll();
    store->SetString("MergeSlotsKey", "-1,");
    EXPECT_FALSE(store->HasKey("LevelNoKey"));
    EXPECT_EQ(ReadCommitted(path, "LevelNoKey"), 4);
    store->EndFrame();
    EXPECT_EQ(ReadCommitted(path, "LevelNoKey"), std::nullopt);
    store.reset();
    EXPECT_EQ(OpenOrFail(path)->GetString("MergeSlotsKey"), "-1,");
}

TEST(SqliteKeyValueStore, AFailedSaveIsReportedKeptAndTriedAgainWithTheNextWrite) {
    TempFolder folder;
    const auto path = folder.path() / "progress.db";
    auto store = OpenOrFail(path);
    store->SetInt("Before", 1);
    // Another program holds the write lock: the game must neither wait nor lose the write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
    // store's next commit is refused.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    testing::internal::CaptureStderr();
    store->BeginFrame();
    store->SetInt("CoinCountKey", 7);
    store->SetString("MergeSlotsKey", "-2,0,");
    store->EndFrame();
    store->SetInt("LevelNoKey", 2);
    const std::string said = testing::internal::GetCapturedStderr();
    // Counts commits, not values: the frame with two values failed once, and the single SetInt
    // after it failed again. The message is printed for the first failure alone.
    EXPECT_EQ(store->failedSaves(), 2U);
    EXPECT_NE(store->saveError().find("cannot save progress"), std::string::npos) << store->saveError();
    EXPECT_EQ(Occurrences(said, "cannot save progress"), 1) << said;
    // Values that could not be saved are still read back from the store.
    EXPECT_EQ(store->GetInt("CoinCountKey"), 7);
    EXPECT_EQ(store->GetString("MergeSlotsKey"), "-2,0,");

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    testing::internal::CaptureStderr();
    // This write takes the held-back ones with it, so the reopened file below has all of them.
    // Success clears saveError, while failedSaves keeps its total.
    store->SetInt("After", 3);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("saved"), std::string::npos);
    EXPECT_EQ(store->saveError(), "");
    EXPECT_EQ(store->failedSaves(), 2U);
    store.reset();
    store = OpenOrFail(path);
    for (const auto& [key, value] :
         {std::pair{"Before", 1}, {"CoinCountKey", 7}, {"LevelNoKey", 2}, {"After", 3}}) {
        EXPECT_EQ(store->GetInt(key), value) << key;
    }
    EXPECT_EQ(store->GetString("MergeSlotsKey"), "-2,0,");
}

TEST(SqliteKeyValueStore, TheLogIsFoldedIntoTheMainFileOffTheWritingThread) {
    // What the main file holds on its own, without its log, is what was checkpointed.
    const auto main_file_has = [](const std::filesystem::path& path, const std::string& key) {
        // The copy leaves the "-wal" file behind, so commits that are still only in the log are
        // missing from it. If that includes the table itself, ReadCommitted gives nullopt, which
        // counts as absent too.
        const auto copy = path.parent_path() / "copy.db";
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        const bool has = ReadCommitted(copy, key).has_value();
        std::filesystem::remove(copy);
        return has;
    };
    TempFolder folder;
    const auto path = folder.path() / "progress.db";
    auto store = OpenOrFail(path);
    store->SetInt("First", 1);
    EXPECT_FALSE(main_file_has(path, "First"));
    store->Checkpoint();
    // Checkpoint hands the work to another thread, so the main file may be looked at only after
    // this wait.
    store->WaitForCheckpoints();
    EXPECT_TRUE(main_file_has(path, "First"));

    // Asked for inside a frame (a level end), the checkpoint waits for the frame's commit.
    store->BeginFrame();
    store->SetInt("LevelNoKey", 2);
    store->Checkpoint();
    // Must return although the frame is open and its checkpoint cannot run yet; waiting for that
    // one here would never end.
    store->WaitForCheckpoints();
    store->EndFrame();
    store->WaitForCheckpoints();
    EXPECT_TRUE(main_file_has(path, "LevelNoKey"));

    // Enough single writes to need the automatic checkpoint, which the worker takes.
    for (std::int32_t i = 0; i < 1200; ++i) {
        store->SetInt(NumberedKey("n", i), i);
    }
    store->WaitForCheckpoints();
    // Looks at an early key and not at the last, because writes made after the latest checkpoint
    // may still be in the log alone.
    EXPECT_TRUE(main_file_has(path, "n900"));
}

namespace {

// The log's salts change each time it starts over from its first frame.
std::string LogSalts(const std::filesystem::path& path) {
    // SQLite keeps the two 4-byte salts at bytes 16 to 23 of the log's header. A missing or
    // shorter file fails the read and with it the calling test.
    std::ifstream log(path.string() + "-wal", std::ios::binary);
    std::string salts(8, '\0');
    log.seekg(16);
    log.read(salts.data(), static_cast<std::streamsize>(salts.size()));
    EXPECT_TRUE(log) << "no log header";
    return salts;
}

}  // namespace

TEST(SqliteKeyValueStore, TheWorkerStartsAFoldedLogOverSoTheGamesWritesOnlyAppend) {
    // Starting the log over syncs its new header to the disk: that sync belongs on
    // the worker's thread, not inside one of the game's writes.
    TempFolder folder;
    const auto path = folder.path() / "progress.db";
    auto store = OpenOrFail(path);
    store->SetInt("First", 1);
    const std::string first_log = LogSalts(path);
    store->Checkpoint();
    store->WaitForCheckpoints();
    const std::string started_over = LogSalts(path);
    // New salts right after the wait, with no write in between, mean that the worker itself
    // started the log over.
    EXPECT_NE(started_over, first_log);

    store->BeginFrame();
    store->SetInt("Second", 2);
    store->EndFrame();
    // Unchanged salts show that the frame was appended to the log the worker had prepared.
    EXPECT_EQ(LogSalts(path), started_over);
    store.reset();
    store = OpenOrFail(path);
    EXPECT_EQ(store->GetInt("First"), 1);
    EXPECT_EQ(store->GetInt("Second"), 2);
}

TEST(SqliteKeyValueStore, TheLogStaysBoundedUnderWritesWithoutAPause) {
    // The worker's checkpoints stop where the log ended when they began; with no
    // pause between writes the log would never start over and grow without end.
    TempFolder folder;
    const auto path = folder.path() / "progress.db";
    // Each write is a commit of at least one page, so a log that never started over would hold at
    // least 4 times MaxLogPages, twice what is allowed below.
    constexpr std::int32_t kWrites = 4 * SqliteKeyValueStore::MaxLogPages;
    {
        auto store = OpenOrFail(path);
        for (std::int32_t i = 0; i < kWrites; ++i) {
            store->SetInt("CoinCountKey", i);
        }
        // In the log, a page of 4096 bytes is preceded by a frame header of 24 bytes.
        constexpr std::uintmax_t kFrameBytes = 4096 + 24;
        const auto wal = std::filesystem::path(path.string() + "-wal");
        EXPECT_LE(std::filesystem::file_size(wal), std::uintmax_t{2} * SqliteKeyValueStore::MaxLogPages * kFrameBytes);
        // Keeping the log short must not cost a save: contention with the worker's checkpoints may
        // not make a write fail.
        EXPECT_EQ(store->failedSaves(), 0U);
    }
    EXPECT_EQ(OpenOrFail(path)->GetInt("CoinCountKey"), kWrites - 1);
}
