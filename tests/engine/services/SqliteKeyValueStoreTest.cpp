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

#include "engine/services/TempFolder.h"

using engine::SqliteKeyValueStore;

namespace {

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

TEST(SqliteKeyValueStore, PathsWithSpacesAndNonAsciiCharacters) {
    TempFolder folder;
    const auto dir = folder.path() / "Spiel Stand ü 存档";
    std::filesystem::create_directories(dir);
    const auto path = dir / "Fortschritt – ñ.db";
    OpenOrFail(path)->SetString("Name", "Zoë");
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(OpenOrFail(path)->GetString("Name"), "Zoë");
}

TEST(SqliteKeyValueStore, UnreadableFilesAreMovedAsideOnceAndAFreshStoreStarts) {
    const auto write_garbage = [](const std::filesystem::path& path) {
        std::ofstream(path, std::ios::binary) << std::string(3000, 'x') << "not a database";
    };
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
            for (int i = 0; i < 400; ++i) {
                store->SetString(NumberedKey("key", i), std::string(200, 'v'));
            }
        }
        // Scribble over the pages after the header.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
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
        const auto bad_size = std::filesystem::file_size(path);

        testing::internal::CaptureStderr();
        auto store = OpenOrFail(path);
        ASSERT_TRUE(store);
        store->SetInt("CoinCountKey", 5);
        store.reset();
        store = OpenOrFail(path);
        const std::string said = testing::internal::GetCapturedStderr();

        EXPECT_EQ(Occurrences(said, "could not be read"), 1) << said;
        EXPECT_EQ(store->GetInt("CoinCountKey"), 5);
        EXPECT_FALSE(store->HasKey("key1"));
        std::vector<std::filesystem::path> moved;
        for (const auto& entry : Entries(folder.path())) {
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
    const auto opened = SqliteKeyValueStore::Open(folder.path() / "missing" / "progress.db");
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find("missing"), std::string::npos) << opened.error;

    // A folder in the way is not an unreadable store: it must not be moved.
    const auto blocked = folder.path() / "blocked.db";
    std::filesystem::create_directory(blocked);
    EXPECT_FALSE(SqliteKeyValueStore::Open(blocked).store);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
}

TEST(SqliteKeyValueStore, AKilledProcessLosesNothingItWrote) {
    TempFolder folder;
    const auto path = folder.path() / "progress.db";
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        auto opened = SqliteKeyValueStore::Open(path);
        for (std::int32_t i = 0; opened.store; ++i) {
            opened.store->SetInt(NumberedKey("n", i), i);
            opened.store->SetInt("last", i);
            if (write(acks[1], &i, sizeof i) != sizeof i) {
                break;
            }
        }
        _exit(1);
    }
    close(acks[1]);
    std::int32_t last = -1;
    while (last < 300 && read(acks[0], &last, sizeof last) == sizeof last) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    for (std::int32_t more = 0; read(acks[0], &more, sizeof more) == sizeof more;) {
        last = more;
    }
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 300);

    testing::internal::CaptureStderr();
    auto store = OpenOrFail(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(store);
    // Every acknowledged write is there; the one in flight may or may not be.
    EXPECT_GE(store->GetInt("last").value_or(-1), last);
    for (std::int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(store->GetInt(NumberedKey("n", i)), i);
    }
}
