#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "config/ScriptableGameConfig.h"
#include "config/ScriptableLevelSetConfig.h"
#include "engine/platform/Status.h"

// The designers' files the game runs on, loaded once and read-only for the run.
class GameData {
  public:
    static constexpr const char* kGameConfigFile = "config/game.json";
    static constexpr const char* kLevelSetFile = "levels/levelset.json";

    // Loads the game configuration and the level set under the assets folder.
    // A bad file fails with one line naming the file, the JSON path, what was
    // expected and what was found.
    [[nodiscard]] engine::Status Load(const std::filesystem::path& assetsDir);

    [[nodiscard]] const ScriptableGameConfig& gameConfig() const { return *gameConfig_; }
    [[nodiscard]] const ScriptableLevelSetConfig& levelSet() const { return *levelSet_; }
    // The file of each level of the set, in set order (the level editor opens them).
    [[nodiscard]] const std::vector<std::filesystem::path>& levelFiles() const { return levelFiles_; }
    // Before a run starts, a test may change a level's layout.
    [[nodiscard]] ScriptableLevelSetConfig& levelSet() { return *levelSet_; }

  private:
    std::unique_ptr<ScriptableGameConfig> gameConfig_;
    std::unique_ptr<ScriptableLevelSetConfig> levelSet_;
    std::vector<std::filesystem::path> levelFiles_;
};
