#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/platform/ChildProcess.h"
#include "engine/platform/Status.h"

class GameData;

namespace engine {
class DebugOptions;
}

// The debug console's way into the level editor: an action that opens `popcascade edit`
// on the file of the level being played, in a window of its own beside the game. An
// editor opened so runs on when the game ends.
class EditorLauncher {
  public:
    // `data` outlives the launcher.
    EditorLauncher(std::filesystem::path executable, const GameData& data, std::filesystem::path assetsDir,
                   std::filesystem::path dataDir);
    ~EditorLauncher();
    EditorLauncher(const EditorLauncher&) = delete;
    EditorLauncher& operator=(const EditorLauncher&) = delete;

    // Adds the action "Edit this level" under "Level".
    void AddTo(engine::DebugOptions& options);
    // Opens the editor on the file of the level that level number `levelNo` plays; fails
    // with the reason.
    [[nodiscard]] engine::Status Open(std::int32_t levelNo);

  private:
    std::filesystem::path executable_;
    const GameData& data_;
    std::filesystem::path assetsDir_;
    std::filesystem::path dataDir_;
    std::vector<std::unique_ptr<engine::ChildProcess>> editors_;
};
