#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// Folds a store's write-ahead log into its main file on a thread of its own,
// through a connection of its own, so the copying and the disk syncs never hold
// up a frame. The checkpoint is the passive kind: it never waits for, nor
// blocks, the game's writes, and stops where a write is in progress. Requests
// are picked up within PollInterval.
class CheckpointWorker {
  public:
    static constexpr std::chrono::milliseconds PollInterval{100};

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
    void CheckpointOnce();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    bool reported_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool requested_ = false;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
