#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/Status.h"

namespace engine {

// The game's level and menu events, appended as JSON lines to one log file
// ("analytics.jsonl" in the data folder). Fire and forget: a log that cannot be
// written is reported once and the game goes on.
class Analytics {
  public:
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
    void Write(nlohmann::json& event);

    std::ofstream log_;
    std::filesystem::path file_;
    bool failed_ = false;
};

}  // namespace engine
