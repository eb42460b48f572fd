#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "config/GameConfigData.h"
#include "config/ScriptableGameConfig.h"
#include "config/ScriptableLevelConfig.h"
#include "config/ScriptableLevelSetConfig.h"
#include "ecs/framework/Feature.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"

// A small world for system tests: fresh shared Contexts, a headless engine with
// an in-memory store behind Registry, and a hand-built configuration in the Config
// context. Systems under test go into `systems` (or are made by the test) and
// must not outlive the world.
class TestWorld {
  public:
    // Three balls, factor 1.5 (+0.5 a level), pops of size 1 that live 2 s.
    static GameConfigData SmallConfig() {
        GameConfigData data;
        data.ballSpeed = 3.0F;
        data.ballSize = 0.3F;
        data.baseBallCount = 3.0F;
        data.ballCountPerLevel = 1.0F;
        data.ballCountMaxLevel = 10;
        data.baseMultiplier = 1.5F;
        data.multiplierPerLevel = 0.5F;
        data.multiplierMaxLevel = 10;
        data.basePopSize = 1.0F;
        data.popSizePerLevel = 0.2F;
        data.popSizeMaxLevel = 10;
        data.basePopTime = 2.0F;
        data.popTimePerLevel = 0.5F;
        data.popTimeMaxLevel = 10;
        data.nextLevelPrices = {100};
        return data;
    }

    // `levelCount` empty layouts unless the test fills them through level(i).
    explicit TestWorld(GameConfigData gameConfig = SmallConfig(), int levelCount = 2, std::uint32_t seed = 5)
        : gameConfig_(std::move(gameConfig)) {
        Contexts::sharedInstance(std::make_unique<Contexts>());
        contexts_ = &Contexts::sharedInstance();
        engine_ =
            std::make_unique<engine::Engine>(backend_, std::make_unique<engine::MemoryKeyValueStore>(), seed);
        Registry::UseStore(engine_->store());
        Registry::UseRandom(engine_->random());
        std::vector<std::unique_ptr<ScriptableLevelConfig>> levels;
        for (int i = 0; i < levelCount; ++i) {
            auto level = std::make_unique<ScriptableLevelConfig>();
            levels_.push_back(level.get());
            levels.push_back(std::move(level));
        }
        levelSet_ = std::make_unique<ScriptableLevelSetConfig>(std::move(levels), 1);
        ConfigContext& config = contexts_->config();
        config.SetLevelSetConfig(levelSet_.get());
        config.SetLevelConfig(&levelSet_->GetLevelConfig(0));
        config.SetGameConfig(&gameConfig_);
    }

    ~TestWorld() {
        systems.reset();
        Contexts::sharedInstance(std::make_unique<Contexts>());
    }

    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Contexts& contexts() { return *contexts_; }
    engine::Engine& engine() { return *engine_; }
    engine::HeadlessBackend& backend() { return backend_; }
    ScriptableLevelConfig& level(int index) { return *levels_[static_cast<std::size_t>(index)]; }
    const ScriptableLevelSetConfig& levelSet() const { return *levelSet_; }

    // One frame of the systems: `seconds` of game time, execute, then cleanup.
    void Frame(float seconds = engine::HeadlessBackend::kFrameSeconds) {
        engine_->time().BeginFrame(seconds);
        systems->Execute();
        systems->Cleanup();
    }

    std::unique_ptr<ecs::Feature> systems = std::make_unique<ecs::Feature>();

  private:
    engine::HeadlessBackend backend_;
    std::unique_ptr<engine::Engine> engine_;
    ScriptableGameConfig gameConfig_;
    std::vector<ScriptableLevelConfig*> levels_;
    std::unique_ptr<ScriptableLevelSetConfig> levelSet_;
    Contexts* contexts_ = nullptr;
};
