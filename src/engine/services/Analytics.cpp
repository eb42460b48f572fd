/*
 * Turns game events into JSON objects and appends each as one line to a log file. The event
 * methods build the object and pass it to Write, which stamps the time, flushes the line and adds
 * to a running size that decides when Rotate is called. Write and Rotate share failed_, which Open
 * resets, so at most one failure message appears per successful Open.
 */
#include "engine/services/Analytics.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The double that prints as the float's shortest text, so 0.01f is logged as
// 0.01, not 0.0099999998 (the fewest significant digits that read back the same).
double ShortestDecimal(float value) {
    // For 0.25f, one digit gives 0.2, which reads back as another float, and two digits give 0.25,
    // which matches and ends the loop.
    char text[32];
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            return std::strtod(text, nullptr);
        }
    }
    // Nine significant digits identify any finite float. NaN also ends up here, since it never
    // compares equal to itself.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}

}  // namespace

Status Analytics::Open(const std::filesystem::path& file) {
    log_.close();
    log_.clear();
    log_.open(file, std::ios::out | std::ios::app);
    if (!log_) {
        return Status::Error("cannot write the analytics log " + file.string() +
                             ": check that the data folder exists and is writable");
    }
    file_ = file;
    failed_ = false;
    std::error_code unknown;
    // Append mode keeps the lines of earlier runs, so the count towards MaxLogBytes starts from
    // the file's present size.
    size_ = std::filesystem::file_size(file, unknown);
    if (unknown) {
        size_ = 0;
    }
    return Status::Ok();
}

void Analytics::MainMenuLoaded() {
    nlohmann::json event = {{"event", "main_menu_loaded"}};
    Write(event);
}

void Analytics::LevelStarted(int level) {
    nlohmann::json event = {{"event", "level_started"}, {"level", level}};
    Write(event);
}

void Analytics::LevelCompleted() {
    nlohmann::json event = {{"event", "level_completed"}};
    Write(event);
}

void Analytics::LevelFailed(std::string_view reason, std::optional<float> fraction) {
    nlohmann::json event = {{"event", "level_failed"}, {"reason", reason}};
    if (fraction) {
        event["fraction"] = ShortestDecimal(*fraction);
    }
    Write(event);
}

void Analytics::Write(nlohmann::json& event) {
    if (!log_.is_open()) {
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    event["unix_ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // Indent -1 keeps the object on one line. The replace handler substitutes invalid UTF-8, for
    // instance in a reason, where the default handler would throw.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // Flushed per event: a crash must not eat the last level's report.
    log_ << line << std::flush;
    if (!log_ && !failed_) {
        std::cerr << "popcascade: cannot write the analytics log " << file_.string() << "\n";
        failed_ = true;
    }
    size_ += line.size();
    if (size_ >= MaxLogBytes) {
        Rotate();
    }
}

void Analytics::Rotate() {
    // Closed before the rename, because Windows can refuse to rename a file that is open.
    log_.close();
    std::filesystem::path older = file_;
    older += ".1";
    std::error_code error;
    std::filesystem::rename(file_, older, error);
    log_.clear();
    // If the rename failed, append mode goes on after the old contents, and the next attempt comes
    // after another MaxLogBytes.
    log_.open(file_, std::ios::out | std::ios::app);
    size_ = 0;
    if ((error || !log_) && !failed_) {
        std::cerr << "popcascade: cannot begin a new analytics log " << file_.string() << "\n";
        failed_ = true;
    }
}

}  // namespace engine
