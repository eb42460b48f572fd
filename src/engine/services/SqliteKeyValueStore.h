#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/IKeyValueStore.h"
#include "engine/services/PendingWrites.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class CheckpointWorker;

// The player's store: one SQLite file in WAL mode with synchronous NORMAL. A write
// outside a frame is its own transaction; a frame's writes are one transaction at
// its end; a killed process loses nothing committed. The log is folded into the
// main file on a worker thread, never inside a write.
class SqliteKeyValueStore final : public IKeyValueStore {
  public:
    // The store, or why none could be opened (then `store` is empty).
    struct Opened {
        std::unique_ptr<SqliteKeyValueStore> store;
        std::string error;
    };

    // Pages in the log at which the worker is asked for a checkpoint, and at
    // which the writing thread takes one itself because the worker's could not
    // catch up with the writes.
    static constexpr int CheckpointPages = 1000;
    static constexpr int MaxLogPages = 4 * CheckpointPages;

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

    // A commit that fails (disk full, file locked by another program) keeps its
    // writes pending, says so once on stderr and in saveError(), and is tried
    // again with the next write; reads keep seeing the pending values.
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;
    void BeginFrame() override;
    void EndFrame() override;

    // Hands a checkpoint to the worker thread and returns at once; inside a
    // frame, once the frame's writes are committed.
    void Checkpoint() override;
    // Waits for the checkpoints handed to the worker so far (tests).
    void WaitForCheckpoints();

    [[nodiscard]] std::string saveError() const override { return saveError_; }
    [[nodiscard]] std::uint64_t failedSaves() const override { return failedSaves_; }

    // Where the store lives.
    const std::filesystem::path& path() const { return path_; }

  private:
    SqliteKeyValueStore(sqlite3* db, std::filesystem::path path);

    [[nodiscard]] std::string Prepare();
    sqlite3_stmt* FindRow(std::string_view key) const;
    // Outside a frame, commits at once.
    void Taken();
    // Commits every pending write in one transaction, when there are new ones.
    void Commit();
    [[nodiscard]] bool WritePending();
    [[nodiscard]] bool Run(sqlite3_stmt* statement);
    void Failed();
    static int OnLogGrown(void* self, sqlite3* db, const char* name, int pages);

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* set_int_ = nullptr;
    sqlite3_stmt* set_text_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* delete_all_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;

    PendingWrites pending_;
    bool inFrame_ = false;
    bool checkpointAfterFrame_ = false;
    // New writes since the last attempt to commit.
    bool dirty_ = false;
    std::string saveError_;
    std::uint64_t failedSaves_ = 0;
    std::unique_ptr<CheckpointWorker> worker_;
};

}  // namespace engine
