#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/platform/Status.h"

namespace engine {

// The game's level and menu events, appended as JSON lines to one log file
// ("analytics.jsonl" in the data folder). Fire and forget: a log that cannot be
// written is reported once and the game goes on. A log that reaches MaxLogBytes
// is renamed to "<file>.1" (replacing the one before) and a new one is begun, so
// the two never hold much more than twice that.
class Analytics {
  public:
    static constexpr std::uintmax_t MaxLogBytes = std::uintmax_t{1} << 20;

    // Writes nowhere until Open succeeds.
    Analytics() = default;

    // Appends to `file`, creating it if needed.
    Status Open(const std::filesystem::path& file);

    void MainMenuLoaded();
    // `level` is the zero-based level number.
    void LevelStarted(int level);
    void LevelCompleted();
    // `reason` says why the level was lost; `fraction` how much of it was done.
    void LevelFailed(std::string_view reason, std::optional<float> fraction);

  private:
    class EventLine;

    void Write(EventLine& event);
    void Rotate();

    std::ofstream log_;
    std::filesystem::path file_;
    std::uintmax_t size_ = 0;
    bool failed_ = false;
};

}  // namespace engine
