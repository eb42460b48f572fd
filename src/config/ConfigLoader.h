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
// refused whole, with every problem found, rather than loaded half right; what the game
// can play but a designer may not mean (a piece off a 9:16 board) loads with a warning.
class ConfigLoader {
  public:
    // What a file holds, told apart by its members.
    enum class Kind { Game, LevelSet, Level };

    // The board of the narrowest screen designed for (9:16 portrait), which levels are
    // laid out for: wider screens show more across, none more along.
    static constexpr float BoardHalfWidth = 4.5F * 9.0F / 16.0F;
    static constexpr float BoardHalfLength = 4.6F;

    // No configuration file of ours comes near this; a larger one is refused unread.
    static constexpr std::size_t MaxFileBytes = std::size_t{1} << 20;

    // Bounds that keep every valid file playable at full speed: the pieces of one
    // level (circles and their obstacles included), the obstacles of one circle and
    // the levels of each upgrade. Ball counts are bounded by GameFormulas::MaxBallCount,
    // at every upgrade level the configuration allows.
    static constexpr std::size_t MaxPieces = 256;
    static constexpr std::size_t MaxCircleObstacles = 32;
    static constexpr std::int32_t MaxUpgradeLevels = 1000;

    ConfigLoader() = delete;

    // What reading a level layout found: every piece that could be read (a member that could
    // not keeps its default), with every problem and warning.
    struct LevelReading {
        std::unique_ptr<ScriptableLevelConfig> level;
        std::vector<std::string> problems;
        std::vector<std::string> warnings;
    };

    // The game configuration (assets/config/game.json).
    [[nodiscard]] static LoadResult<ScriptableGameConfig> LoadGameConfig(const std::filesystem::path& file);
    // One level layout.
    [[nodiscard]] static LoadResult<ScriptableLevelConfig> LoadLevelConfig(const std::filesystem::path& file);
    // A level layout from a parsed document, checked as LoadLevelConfig checks a file; `file`
    // heads each message. What could be read comes back even when there are problems.
    [[nodiscard]] static LevelReading ReadLevelConfig(const nlohmann::json& document, const std::string& file);
    // A level set and all of its levels. Level files are named relative to the set's folder
    // and must resolve, symlinks followed, to files inside `assetsRoot`; each one read is
    // added to `levelFiles` when given.
    [[nodiscard]] static LoadResult<ScriptableLevelSetConfig> LoadLevelSetConfig(
        const std::filesystem::path& file, const std::filesystem::path& assetsRoot,
        std::vector<std::filesystem::path>* levelFiles = nullptr);

    // The parsed file, or nothing with the read or syntax problem recorded in `fields`: a
    // path that is not an ordinary file (folder, FIFO, device, or a symlink to one), a
    // file over MaxFileBytes, nesting over the parser's limit, a number beyond a double.
    [[nodiscard]] static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file,
                                                                JsonFields& fields);
    [[nodiscard]] static Kind KindOf(const nlohmann::json& document);
};
