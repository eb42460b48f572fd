#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/IKeyValueStore.h"

namespace engine {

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

    [[nodiscard]] std::string saveError() const override;
    [[nodiscard]] std::uint64_t failedSaves() const override;

    // Where the store lives.
    [[nodiscard]] const std::filesystem::path& path() const;

  private:
    // The open file, its statements, the writes not yet committed and the
    // checkpoint worker: SQLite's own types stay out of this header.
    class Connection;

    explicit SqliteKeyValueStore(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

}  // namespace engine
