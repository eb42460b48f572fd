/*
 * Loads the game configuration and then the level set, stopping at the first that fails.
 */
#include "core/GameData.h"

#include "config/ConfigLoader.h"

engine::Status GameData::Load(const std::filesystem::path& assetsDir) {
    auto game = ConfigLoader::LoadGameConfig(assetsDir / kGameConfigFile);
    if (!game.ok()) {
        return engine::Status::Error(game.message());
    }
    std::vector<std::filesystem::path> files;
    auto levels = ConfigLoader::LoadLevelSetConfig(assetsDir / kLevelSetFile, assetsDir, &files);
    if (!levels.ok()) {
        return engine::Status::Error(levels.message());
    }
    // Members change only once both loads have succeeded, so a failed call leaves them as they
    // were.
    levelFiles_ = std::move(files);
    gameConfig_ = game.Take();
    levelSet_ = levels.Take();
    return engine::Status::Ok();
}
