#pragma once

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "config/JsonFields.h"
#include "config/LoadResult.h"
#include "config/ScriptableGameConfig.h"
#include "config/ScriptableLevelConfig.h"
#include "config/ScriptableLevelSetConfig.h"

// Turns the configuration files under assets/ into configuration objects. A file is
// refused whole, with every problem found, rather than loaded half right.
class ConfigLoader {
  public:
    // What a file holds, told apart by its members.
    enum class Kind { Game, LevelSet, Level };

    // Pieces must sit on the board of the narrowest screen designed for (9:16 portrait).
    static constexpr float BoardHalfWidth = 4.5F * 9.0F / 16.0F;
    static constexpr float BoardHalfLength = 4.6F;

    ConfigLoader() = delete;

    // The game configuration (assets/config/game.json).
    [[nodiscard]] static LoadResult<ScriptableGameConfig> LoadGameConfig(const std::filesystem::path& file);
    // One level layout.
    [[nodiscard]] static LoadResult<ScriptableLevelConfig> LoadLevelConfig(const std::filesystem::path& file);
    // A level set and all of its levels. Level files are named relative to the set's folder
    // and must resolve, symlinks followed, to files inside `assetsRoot`.
    [[nodiscard]] static LoadResult<ScriptableLevelSetConfig> LoadLevelSetConfig(
        const std::filesystem::path& file, const std::filesystem::path& assetsRoot);

    // The parsed file, or nothing with the read or syntax problem recorded in `fields`.
    [[nodiscard]] static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file,
                                                                JsonFields& fields);
    [[nodiscard]] static Kind KindOf(const nlohmann::json& document);
};
