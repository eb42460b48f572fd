#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/IKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's store: one SQLite file in WAL mode with synchronous NORMAL, each
// write its own transaction, so a killed process loses nothing written.
class SqliteKeyValueStore final : public IKeyValueStore {
  public:
    // The store, or why none could be opened (then `store` is empty).
    struct Opened {
        std::unique_ptr<SqliteKeyValueStore> store;
        std::string error;
    };

    // Opens or creates the store at `path`. A file that is not a readable store
    // (not a database, a damaged one, someone else's tables) is renamed to
    // "<path>.corrupt-<UTC time>", a fresh store is started, and one line on
    // stderr says so. Fails only when no store can be created at `path`.
    [[nodiscard]] static Opened Open(const std::filesystem::path& path);

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    [[nodiscard]] std::optional<std::int32_t> GetInt(std::string_view key) const override;
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
    [[nodiscard]] bool HasKey(std::string_view key) const override;

    // A failed write (disk full, file locked) is reported on stderr; the
    // interface is fire and forget, as the game expects.
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Full checkpoint: folds the write-ahead log into the main file.
    void Save() override;

    // Where the store lives.
    const std::filesystem::path& path() const { return path_; }

  private:
    SqliteKeyValueStore(sqlite3* db, std::filesystem::path path);

    [[nodiscard]] std::string Prepare();
    sqlite3_stmt* FindRow(std::string_view key) const;
    void RunWrite(sqlite3_stmt* statement, std::string_view what);

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* set_int_ = nullptr;
    sqlite3_stmt* set_text_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* delete_all_ = nullptr;
    // Reports a run of failing writes once instead of 60 times a second.
    bool write_failing_ = false;
};

}  // namespace engine
