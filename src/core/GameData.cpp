/*
 * Loads the game configuration and then the level set, and stores both only when both succeeded,
 * so a failed Load leaves the earlier members untouched.
 */
#include "core/GameData.h"

#include "config/ConfigLoader.h"

engine::Status GameData::Load(const std::filesystem::path& assetsDir) {
    auto game = ConfigLoader::LoadGameConfig(assetsDir / kGameConfigFile);
    if (!game.ok()) {
        return engine::Status::Error(game.message());
    }
    auto levels = ConfigLoader::LoadLevelSetConfig(assetsDir / kLevelSetFile, assetsDir);
    if (!levels.ok()) {
        return engine::Status::Error(levels.message());
    }
    gameConfig_ = game.Take();
    levelSet_ = levels.Take();
    return engine::Status::Ok();
}
