#include "engine/services/CheckpointWorker.h"

#include <sqlite3.h>

#include <iostream>
#include <utility>

namespace engine {

CheckpointWorker::CheckpointWorker(std::filesystem::path path)
    : path_(std::move(path)), thread_([this] { Run(); }) {}

CheckpointWorker::~CheckpointWorker() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close(db_);
}

void CheckpointWorker::Request() {
    // No wake-up from here: a thread woken by the game's thread is often put on the
    // game's core and takes it for the milliseconds a checkpoint lasts. The worker
    // looks for requests on its own clock and then starts wherever a core is free.
    const std::lock_guard lock(mutex_);
    requested_ = true;
}

void CheckpointWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    wake_.notify_one();
    idle_.wait(lock, [this] { return !requested_ && !running_; });
}

void CheckpointWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // Woken by its clock, by a stop, or by someone waiting for the work.
        if (!wake_.wait_for(lock, PollInterval, [this] { return requested_ || stopping_; })) {
            continue;
        }
        if (stopping_) {
            break;
        }
        requested_ = false;
        running_ = true;
        lock.unlock();
        CheckpointOnce();
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
    requested_ = false;
    idle_.notify_all();
}

void CheckpointWorker::CheckpointOnce() {
    // A connection learns that the file is in WAL mode by reading it once.
    if (db_ == nullptr &&
        (sqlite3_open_v2(path_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                         nullptr) != SQLITE_OK ||
         sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK)) {
        if (!reported_) {
            std::cerr << "popcascade: cannot open " << path_.string()
                      << " to fold its log: " << sqlite3_errmsg(db_) << "\n";
            reported_ = true;
        }
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy only means a write was in progress; the next request goes on from there.
    if (code != SQLITE_OK && code != SQLITE_BUSY && !reported_) {
        std::cerr << "popcascade: cannot fold the log of " << path_.string() << ": " << sqlite3_errmsg(db_)
                  << "\n";
        reported_ = true;
    }
}

}  // namespace engine
