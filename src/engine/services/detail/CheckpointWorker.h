#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

// Folds a store's write-ahead log into its main file on a thread of its own,
// through a connection of its own, so the copying and the disk syncs never hold
// up a frame. The checkpoint is the passive kind: it never waits for, nor
// blocks, the game's writes, and stops where a write is in progress. Requests
// are picked up within PollInterval.
//
// A log folded in whole is started over by the next write, which syncs the new
// log's header to the disk. The worker makes that write itself, right after
// one of the game's commits, so that the sync falls in the pause between two
// frames' writes instead of inside one; a game commit that comes during it
// waits for it, as it would otherwise wait for the sync inside its own write.
class CheckpointWorker {
  public:
    static constexpr std::chrono::milliseconds PollInterval{100};
    // How long a checkpoint waits for the game's next commit before it starts
    // anyway (the game is not writing).
    static constexpr std::chrono::milliseconds CommitWait{20};

    // Held by the store around each of its commits, and by the worker around
    // its one write, so the two never meet at SQLite's write lock (where the
    // game's write would fail at once). Ending a turn counts a commit.
    class WriteTurn {
      public:
        explicit WriteTurn(CheckpointWorker& worker) : worker_(worker), lock_(worker.writeGate_) {}
        ~WriteTurn() { worker_.commits_.fetch_add(1, std::memory_order_relaxed); }
        WriteTurn(const WriteTurn&) = delete;
        WriteTurn& operator=(const WriteTurn&) = delete;

      private:
        CheckpointWorker& worker_;
        std::lock_guard<std::mutex> lock_;
    };

    explicit CheckpointWorker(std::filesystem::path path);
    // Finishes a checkpoint in progress, then stops.
    ~CheckpointWorker();
    CheckpointWorker(const CheckpointWorker&) = delete;
    CheckpointWorker& operator=(const CheckpointWorker&) = delete;

    // Asks for a checkpoint soon; returns at once. Requests made while one is
    // pending are one request.
    void Request();
    // Waits until every checkpoint asked for so far has run (tests, shutdown).
    void WaitIdle();

  private:
    void Run();
    [[nodiscard]] bool Connect();
    void CheckpointOnce();
    void WaitForTheNextCommit() const;
    void StartTheLogOver();
    // Says once on stderr what failed.
    void Report(const std::string& what);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    bool reported_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool requested_ = false;
    bool running_ = false;
    bool stopping_ = false;
    std::mutex writeGate_;
    std::atomic<std::uint64_t> commits_{0};
    std::thread thread_;
};

}  // namespace engine
