#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "config/ScriptableGameConfig.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "generated/Contexts.h"

namespace engine {
class Collider;
}

// A small board for the simulation systems: a headless engine with an in-memory
// store, fresh Contexts with a hand-made configuration and a level in play, and
// makers of balls, pops and board pieces with their colliders in the physics world.
class SimulationWorld {
  public:
    // Ball diameter 0.5 (radius 0.25), speed 6, pops of size 1 living 3 s (+0.4),
    // upgrade factor 1.2.
    static GameConfigData DefaultConfig();

    explicit SimulationWorld(GameConfigData data = DefaultConfig());
    ~SimulationWorld();

    [[nodiscard]] Contexts& contexts() { return *contexts_; }
    [[nodiscard]] GameContext& game() { return contexts_->game(); }
    [[nodiscard]] DataContext& data() { return contexts_->data(); }
    [[nodiscard]] engine::Engine& engine() { return engine_; }
    [[nodiscard]] const ScriptableGameConfig& config() const { return config_; }

    // Starts a frame of dt seconds, so systems read dt as the frame time.
    void BeginFrame(float dt);

    GameEntity& AddBall(glm::vec3 position, glm::vec3 direction, int colour = 0);
    GameEntity& AddPop(glm::vec3 position, float size, int multiplier, float timer = 3.0F);
    // A box collider on the wall layer; with an entity carrying Wall when owned.
    engine::Collider& AddWallCollider(glm::vec3 center, glm::vec3 size);
    GameEntity& AddWall(glm::vec3 center, glm::vec3 size, bool breakable, int breakCount);
    GameEntity& AddObstacle(glm::vec3 center, glm::vec3 size);
    engine::Collider& AddBandCollider(glm::vec3 center, glm::vec3 size);
    GameEntity& AddBand(glm::vec3 center, glm::vec3 size, bool fast);

  private:
    engine::Collider& AddBox(glm::vec3 center, glm::vec3 size, int layer);
    GameEntity& Own(engine::Collider& collider);

    engine::HeadlessBackend backend_;
    engine::Engine engine_;
    ScriptableGameConfig config_;
    Contexts* contexts_ = nullptr;
    // After the engine: colliders leave its physics world before it goes.
    std::vector<std::unique_ptr<engine::Collider>> colliders_;
};
