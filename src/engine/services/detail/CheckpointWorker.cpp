#include "engine/services/detail/CheckpointWorker.h"

#include <sqlite3.h>

#include <iostream>
#include <string>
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
        running_ = true;
        lock.unlock();
        WaitForTheNextCommit();
        lock.lock();
        // Asked for again while it waited (each write to a long log asks): the
        // checkpoint about to start covers those too.
        requested_ = false;
        lock.unlock();
        CheckpointOnce();
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
    requested_ = false;
    idle_.notify_all();
}

bool CheckpointWorker::Connect() {
    if (db_ != nullptr) {
        return true;
    }
    // A connection learns that the file is in WAL mode by reading it once.
    if (sqlite3_open_v2(path_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK) {
        // Its one small write must not fold the log in again inside the write turn.
        sqlite3_wal_autocheckpoint(db_, 0);
        return true;
    }
    Report("open " + path_.string() + " to fold its log");
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
}

void CheckpointWorker::CheckpointOnce() {
    if (!Connect()) {
        return;
    }
    int logged = 0;
    int folded = 0;
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded);
    // Busy only means a write was in progress; the next request goes on from there.
    if (code != SQLITE_OK && code != SQLITE_BUSY) {
        Report("fold the log of " + path_.string());
        return;
    }
    if (code == SQLITE_OK && logged > 0 && folded == logged) {
        StartTheLogOver();
    }
}

void CheckpointWorker::WaitForTheNextCommit() const {
    const std::uint64_t seen = commits_.load(std::memory_order_relaxed);
    const auto until = std::chrono::steady_clock::now() + CommitWait;
    while (commits_.load(std::memory_order_relaxed) == seen && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CheckpointWorker::StartTheLogOver() {
    // Any write starts the log over; this one sets the header's user version to
    // what it is. A store held by another program just leaves it to the next write.
    const std::lock_guard turn(writeGate_);
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return;
    }
    sqlite3_stmt* read = nullptr;
    const bool known = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
                       sqlite3_step(read) == SQLITE_ROW;
    const int version = known ? sqlite3_column_int(read, 0) : 0;
    sqlite3_finalize(read);
    // A version it could not read is not written over.
    const std::string write = "PRAGMA user_version = " + std::to_string(version);
    if (!known || sqlite3_exec(db_, write.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        (void)sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void CheckpointWorker::Report(const std::string& what) {
    if (!reported_) {
        std::cerr << "popcascade: cannot " << what << ": " << sqlite3_errmsg(db_) << "\n";
        reported_ = true;
    }
}

}  // namespace engine
