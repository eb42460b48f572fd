#pragma once

#include <filesystem>
#include <functional>

#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Status.h"

namespace engine {

// The two folders of a run: the player's data (store, logs, screenshots) and
// the read-only game assets.
class Folders {
  public:
    // Where the platform says things are.
    struct Places {
        std::filesystem::path executableDir;
        // The per-user data folder; asked only when --data-dir is not given,
        // since asking may create it. Empty when the platform has none.
        std::function<std::filesystem::path()> preferencePath;
        // The folder the build put the executable in, and the source tree's
        // assets: an executable still there plays from the source tree, while an
        // installed or copied one never reaches back into it.
        std::filesystem::path buildDir;
        std::filesystem::path sourceAssetsDir;
    };

    // Data: --data-dir, else the preference path; created if missing. Assets:
    // --assets-dir, else "assets" beside the executable, else
    // <prefix>/share/popcascade/assets, else the source tree's when the
    // executable is in its build folder.
    // On failure the folders stay as they were.
    Status Resolve(const LaunchOptions& options, const Places& places);

    const std::filesystem::path& data() const { return data_; }
    const std::filesystem::path& assets() const { return assets_; }
    std::filesystem::path storeFile() const { return data_ / "progress.db"; }
    std::filesystem::path analyticsFile() const { return data_ / "analytics.jsonl"; }

  private:
    std::filesystem::path data_;
    std::filesystem::path assets_;
};

}  // namespace engine
