#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

// Checks configuration files the way the game loads them and reports every problem and
// every warning.
class AssetValidator {
  public:
    static constexpr int Valid = 0;
    static constexpr int Invalid = 2;

    AssetValidator() = delete;

    // Checks `files`, each recognised by its content as a game configuration, a level set
    // (with all of its levels) or a level; with no files, the shipped game configuration
    // and level set under `assetsRoot`. Level sets may only name files inside `assetsRoot`.
    // Prints each problem and each warning on its own line, then a one-line summary, to
    // `out`; answers Invalid when there is a problem, Valid otherwise (warnings included).
    [[nodiscard]] static int Run(const std::vector<std::filesystem::path>& files,
                                 const std::filesystem::path& assetsRoot, std::ostream& out);
};
