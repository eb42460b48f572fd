#pragma once

#include <filesystem>
#include <string>

#include "core/GameData.h"

// The configurations tests and benchmarks run on, found where CMake says: the shipped
// assets, and the purpose-made folders under tests/data/config/NAME (config/game.json,
// levels/levelset.json and its levels), each loaded by the game's own loader.
class TestData {
  public:
    // The name of the shipped configuration (assets/).
    static constexpr const char* kShipped = "shipped";

    TestData() = delete;

    [[nodiscard]] static std::filesystem::path Assets();
    // tests/data, where the broken examples, references and scenario levels live.
    [[nodiscard]] static std::filesystem::path Folder();
    // The folder of a configuration by name: kShipped, or one under tests/data/config.
    [[nodiscard]] static std::filesystem::path Config(const std::string& name);
    // A configuration loaded whole; one that does not load is a broken test and stops
    // the program with the loader's message.
    [[nodiscard]] static GameData Load(const std::string& name);
    // The shipped configuration, loaded once for the program: for benchmarks that build
    // a world in their timed loop and must not time the loading.
    [[nodiscard]] static const GameData& Shipped();
};
