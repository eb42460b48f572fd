/*
 * Turns game events into JSON lines and appends them to a log that is rotated by size. Each event
 * method builds an EventLine on the stack and passes it to Write, which adds the time, flushes the
 * line and counts its bytes. Members appear in the order they are added, so callers must add them
 * in name order. Until Open succeeds, Write drops events.
 */
#include "engine/services/Analytics.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace engine {

namespace {

// The float's shortest text that reads back the same, so 0.01f is logged as
// 0.01, not 0.0099999998.
void ShortestDecimal(float value, std::array<char, 32>& text) {
    // 0.75f gives "0.8" with one digit, which reads back as another float, then "0.75" with two,
    // which matches.
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(text.data(), text.size(), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text.data(), nullptr) == value) {
            return;
        }
    }
    // Nine significant digits are enough to bring back any finite float.
    std::snprintf(text.data(), text.size(), "%.9g", static_cast<double>(value));
}

}  // namespace

// One event as a line of JSON with its members in name order, written into room of
// its own: logging an event allocates nothing.
class Analytics::EventLine {
  public:
    explicit EventLine(std::string_view event) { Text("event", event); }

    void Text(std::string_view key, std::string_view value) {
        Key(key);
        Put('"');
        for (const char c : value) {
            if (c == '"' || c == '\\') {
                Put('\\');
                Put(c);
            } else if (static_cast<unsigned char>(c) < 0x20) {
                std::array<char, 8> escaped{};
                std::snprintf(escaped.data(), escaped.size(), "\\u%04x", static_cast<unsigned>(c));
                Put(escaped.data());
            } else {
                // Bytes from 0x80 up pass unchanged; the unsigned cast above keeps them from
                // counting as control characters where char is signed.
                Put(c);
            }
        }
        Put('"');
    }

    void Number(std::string_view key, long long value) {
        std::array<char, 24> digits{};
        std::snprintf(digits.data(), digits.size(), "%lld", value);
        Key(key);
        Put(digits.data());
    }

    void Decimal(std::string_view key, float value) {
        std::array<char, 32> digits{};
        ShortestDecimal(value, digits);
        Key(key);
        Put(digits.data());
    }

    // The whole line, closed and ended.
    [[nodiscard]] std::string_view Finish() {
        // There is room for both characters because Put leaves the last two bytes free.
        text_[size_++] = '}';
        text_[size_++] = '\n';
        return {text_.data(), size_};
    }

  private:
    static constexpr std::size_t kRoom = 512;

    void Key(std::string_view key) {
        // A member that does not fit whole is left out, so the line stays JSON.
        whole_ = size_;
        cut_ = false;
        Put(members_++ == 0 ? '{' : ',');
        Put('"');
        Put(key);
        Put("\":");
    }
    void Put(char c) {
        if (cut_) {
            return;
        }
        if (size_ < kRoom - 2) {
            text_[size_++] = c;
        } else {
            // Drops the unfinished member together with its comma and ignores the rest of it until
            // the next Key. If an overlong reason began at byte 60, unix_ms is then written from
            // byte 60.
            size_ = whole_;
            cut_ = true;
        }
    }
    void Put(std::string_view text) {
        for (const char c : text) {
            Put(c);
        }
    }

    std::array<char, kRoom> text_{};
    std::size_t size_ = 0;
    std::size_t whole_ = 0;
    bool cut_ = false;
    int members_ = 0;
};

Status Analytics::Open(const std::filesystem::path& file) {
    log_.close();
    log_.clear();
    log_.open(file, std::ios::out | std::ios::app);
    // On failure file_ keeps its old value and the log stays closed, so later events are dropped.
    if (!log_) {
        return Status::Error("cannot write the analytics log " + file.string() +
                             ": check that the data folder exists and is writable");
    }
    file_ = file;
    failed_ = false;
    std::error_code unknown;
    // The log is appended to, so bytes from earlier runs count towards MaxLogBytes.
    size_ = std::filesystem::file_size(file, unknown);
    if (unknown) {
        size_ = 0;
    }
    return Status::Ok();
}

void Analytics::MainMenuLoaded() {
    EventLine event("main_menu_loaded");
    Write(event);
}

void Analytics::LevelStarted(int level) {
    EventLine event("level_started");
    event.Number("level", level);
    Write(event);
}

void Analytics::LevelCompleted() {
    EventLine event("level_completed");
    Write(event);
}

void Analytics::LevelFailed(std::string_view reason, std::optional<float> fraction) {
    EventLine event("level_failed");
    if (fraction) {
        event.Decimal("fraction", *fraction);
    }
    event.Text("reason", reason);
    Write(event);
}

void Analytics::Write(EventLine& event) {
    if (!log_.is_open()) {
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Added last because unix_ms sorts after the other member names in use.
    event.Number("unix_ms", std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    const std::string_view line = event.Finish();
    // Flushed per event: a crash must not eat the last level's report.
    log_ << line << std::flush;
    // failed_ limits the report to one until the next Open.
    if (!log_ && !failed_) {
        std::cerr << "popcascade: cannot write the analytics log " << file_.string() << "\n";
        failed_ = true;
    }
    size_ += line.size();
    // Checked after writing, so the line that reaches the limit stays in the old file, at most 511
    // bytes over.
    if (size_ >= MaxLogBytes) {
        Rotate();
    }
}

void Analytics::Rotate() {
    // Closed before the rename, since some platforms refuse to rename an open file.
    log_.close();
    std::filesystem::path older = file_;
    older += ".1";
    std::error_code error;
    std::filesystem::rename(file_, older, error);
    log_.clear();
    // If the rename failed, append mode carries on in the same file and keeps its contents.
    log_.open(file_, std::ios::out | std::ios::app);
    size_ = 0;
    if ((error || !log_) && !failed_) {
        std::cerr << "popcascade: cannot begin a new analytics log " << file_.string() << "\n";
        failed_ = true;
    }
}

}  // namespace engine
