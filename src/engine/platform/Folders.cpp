/*
 * Settles where a run keeps its data and finds its assets. Resolve picks and creates the data
 * folder first, then takes the given assets folder or lets FindAssets search, and stores both
 * results only once neither can fail.
 */
#include "engine/platform/Folders.h"

#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// A failed comparison, such as for a folder that does not exist, counts as not being in the build
// folder.
bool InBuildFolder(const Folders::Places& places) {
    std::error_code error;
    return !places.buildDir.empty() && std::filesystem::equivalent(places.executableDir, places.buildDir, error);
}

std::optional<std::filesystem::path> FindAssets(const Folders::Places& places, std::string& tried) {
    // The platform may name the folder with a separator at its end: "prefix/bin/".
    const std::filesystem::path executable_dir =
        places.executableDir.has_filename() ? places.executableDir : places.executableDir.parent_path();
    // With "prefix/bin/", the trimmed folder is "prefix/bin", so these are "prefix/bin/assets" and
    // "prefix/share/popcascade/assets". Untrimmed, the parent would be "prefix/bin" again and the
    // second would miss. The first folder that exists wins.
    std::vector<std::filesystem::path> candidates = {
        executable_dir / "assets",
        executable_dir.parent_path() / "share" / "popcascade" / "assets",
    };
    if (InBuildFolder(places)) {
        candidates.push_back(places.sourceAssetsDir);
    }
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (!candidate.empty() && std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
        // Only the source tree's entry can be empty; it is then left out of the error text too.
        if (!candidate.empty()) {
            tried += (tried.empty() ? "" : ", ") + candidate.string();
        }
    }
    return std::nullopt;
}

}  // namespace

Status Folders::Resolve(const LaunchOptions& options, const Places& places) {
    std::filesystem::path data;
    if (options.dataDir) {
        data = *options.dataDir;
    } else if (places.preferencePath) {
        data = places.preferencePath();
    }
    if (data.empty()) {
        return Status::Error("this system has no per-user data folder: pass --data-dir DIR");
    }
    std::error_code error;
    std::filesystem::create_directories(data, error);
    if (error || !std::filesystem::is_directory(data)) {
        return Status::Error("cannot use the data folder " + data.string() + ": " +
                             (error ? error.message() : "it is not a folder") + "; pass --data-dir DIR");
    }

    std::filesystem::path assets;
    if (options.assetsDir) {
        // A wrong --assets-dir is an error and never falls back to the search.
        if (!std::filesystem::is_directory(*options.assetsDir, error)) {
            return Status::Error("--assets-dir " + options.assetsDir->string() + " is not a folder");
        }
        assets = *options.assetsDir;
    } else {
        std::string tried;
        const auto found = FindAssets(places, tried);
        if (!found) {
            return Status::Error("cannot find the game's assets (looked in " + tried +
                                 "): pass --assets-dir DIR");
        }
        assets = *found;
    }
    // A failure on the assets returns before this, though the data folder may already be made on
    // disk.
    data_ = std::move(data);
    assets_ = std::move(assets);
    return Status::Ok();
}

}  // namespace engine
