#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/GameRunner.h"
#include "app/ScriptDriver.h"
#include "core/GameData.h"
#include "core/GameStartUp.h"
#include "core/GameWorld.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "generated/Contexts.h"

// A whole game played headless in this process, from a new installation (an
// empty in-memory store), driven by scripts as the executable's --script does.
class HeadlessGame {
  public:
    explicit HeadlessGame(std::uint32_t seed, const std::filesystem::path& assets = PC_ASSETS_DIR)
        : HeadlessGame(seed, assets, std::make_unique<engine::MemoryKeyValueStore>()) {}

    // The same on a store of the test's own, as one run of the program among several.
    HeadlessGame(std::uint32_t seed, const std::filesystem::path& assets,
                 std::unique_ptr<engine::IKeyValueStore> store) {
        const engine::Status loaded = data_.Load(assets);
        EXPECT_TRUE(loaded.ok()) << loaded.message();
        world_ = std::make_unique<GameWorld>(backend_, std::move(store), seed);
        runner_ = std::make_unique<GameRunner>(backend_, world_->engine());
        runner_->AddStartUp([this](engine::Engine& /*running*/) { GameStartUp::Start(*world_, data_, {}); });
        driver_ = std::make_unique<ScriptDriver>(*runner_, backend_, world_->engine(), world_->contexts());
    }

    ~HeadlessGame() {
        driver_.reset();
        runner_.reset();
        world_.reset();
    }

    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Runs the script; answers the exit status. Replies and errors are kept.
    int Play(const std::string& script) {
        std::istringstream in(script);
        return driver_->Run(in, replies_, errors_);
    }

    [[nodiscard]] nlohmann::json Dump() { return driver_->Dump(); }
    [[nodiscard]] std::string replies() const { return replies_.str(); }
    [[nodiscard]] std::string errors() const { return errors_.str(); }
    [[nodiscard]] engine::Engine& engine() { return world_->engine(); }
    [[nodiscard]] Contexts& contexts() { return world_->contexts(); }
    [[nodiscard]] GameRunner& runner() { return *runner_; }
    [[nodiscard]] engine::HeadlessBackend& backend() { return backend_; }

  private:
    engine::HeadlessBackend backend_;
    GameData data_;
    std::unique_ptr<GameWorld> world_;
    std::unique_ptr<GameRunner> runner_;
    std::unique_ptr<ScriptDriver> driver_;
    std::ostringstream replies_;
    std::ostringstream errors_;
};
