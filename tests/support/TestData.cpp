/*
 * Turns configuration names into folders fixed at build time and loads game data from them,
 * stopping at an assertion when loading fails.
 */
#include "support/TestData.h"

#include "engine/platform/Contract.h"

std::filesystem::path TestData::Assets() {
    return PC_ASSETS_DIR;
}

std::filesystem::path TestData::Folder() {
    return PC_TEST_DATA_DIR;
}

std::filesystem::path TestData::Config(const std::string& name) {
    return name == kShipped ? Assets() : Folder() / "config" / name;
}

const GameData& TestData::Shipped() {
    // Loaded at the first call; later calls return the same object.
    static const GameData data = Load(kShipped);
    return data;
}

GameData TestData::Load(const std::string& name) {
    GameData data;
    const engine::Status status = data.Load(Config(name));
    PC_ASSERT(status.ok(), status.message());
    return data;
}
