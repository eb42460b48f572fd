#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "config/Layers.h"
#include "config/ScriptableGameConfig.h"
#include "ecs/ContextExtension.h"
#include "ecs/framework/Feature.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "generated/Contexts.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameEventSystems.h"
#include "level/pieces/BoardPieceTemplates.h"
#include "presentation/AddViewSystem.h"
#include "presentation/IView.h"
#include "presentation/PoolController.h"
#include "presentation/RemoveViewSystem.h"

// A headless engine with the board-piece templates over fresh Contexts, and the
// view systems, the Game event systems and the Game cleanup in pipeline order.
// Pieces are made as level construction makes them; a step runs the pipeline, a
// frame runs the engine (physics, tweens).
class PiecesWorld {
  public:
    // The dent rises to full at a quarter of its 0.4 s and falls back to rest.
    static GameConfigData Config() {
        GameConfigData data;
        data.blendKeyEase = {{0.0F, 0.0F, 0.0F, 4.0F}, {0.25F, 1.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F, 0.0F}};
        data.blendDuration = 0.4F;
        data.nextLevelPrices = {100};
        return data;
    }

    PiecesWorld() : config_(Config()) {
        Contexts::sharedInstance(std::make_unique<Contexts>());
        engine_ =
            std::make_unique<engine::Engine>(backend_, std::make_unique<engine::MemoryKeyValueStore>(), 1);
        contexts().config().SetGameConfig(&config_);
        pools_ = &scene().CreateObject("Pools").AddBehaviour<PoolController>();
        RegisterBoardPieceTemplates(scene().templates(), engine_->physics(), engine_->tweens(), contexts());
        pipeline_ = std::make_unique<ecs::Feature>();
        pipeline_->Add<AddViewSystem>(contexts(), scene(), pools());
        pipeline_->Add<RemoveViewSystem>(contexts());
        pipeline_->Add<GameEventSystems>(contexts());
        pipeline_->Add<GameCleanupSystems>(contexts());
    }

    ~PiecesWorld() {
        pipeline_.reset();
        engine_.reset();
        Contexts::sharedInstance(std::make_unique<Contexts>());
    }

    PiecesWorld(const PiecesWorld&) = delete;
    PiecesWorld& operator=(const PiecesWorld&) = delete;

    Contexts& contexts() { return Contexts::sharedInstance(); }
    GameContext& game() { return contexts().game(); }
    engine::Engine& engine() { return *engine_; }
    engine::PhysicsWorld& physics() { return engine_->physics(); }
    engine::Scene& scene() { return engine_->scene(); }
    PoolController& pools() { return *pools_; }

    // One pass of the pipeline: execute, then clean up.
    void Step() {
        pipeline_->Execute();
        pipeline_->Cleanup();
    }
    // Engine frames of 1/60 s each.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_->RunFrame(engine::HeadlessBackend::kFrameSeconds);
        }
    }

    GameEntity& AddObstacle(ObstacleType type, glm::vec3 position, glm::vec3 rotation = glm::vec3(0.0F)) {
        GameEntity& obstacle = *game().CreateEntity();
        obstacle.AddObstacle(type);
        obstacle.AddPosition(position);
        obstacle.AddRotation(rotation);
        obstacle.AddAsset("Obstacle");
        return obstacle;
    }
    GameEntity& AddWall(glm::vec3 position, bool breakable, int breakCount) {
        GameEntity& wall = *game().CreateEntity();
        wall.AddWall(breakable, breakCount);
        wall.AddPosition(position);
        wall.AddRotation(glm::vec3(0.0F));
        wall.AddAsset("Wall");
        return wall;
    }
    GameEntity& AddBand(glm::vec3 position, glm::vec3 scale, bool fast) {
        GameEntity& band = *game().CreateEntity();
        band.AddBand(fast);
        band.AddPosition(position);
        band.AddRotation(glm::vec3(0.0F));
        band.AddScale(scale);
        band.AddAsset("Band");
        return band;
    }

    // The object that shows the entity, through its View component.
    template <typename T>
    static T& ViewOf(const GameEntity& entity) {
        return *entity.view().IView->GetTransform().sceneObject().template GetBehaviour<T>();
    }

    // The entity a sphere of radius 0.1 sliding from `from` along `direction` meets
    // first on the layer, or nullptr: what ball movement would find.
    GameEntity* SweepFinds(glm::vec3 from, Layer layer, glm::vec3 direction = {1.0F, 0.0F, 0.0F}) {
        const auto hit = physics().SphereSweep(from, 0.1F, direction, 10.0F, Layers::Mask(layer));
        return hit ? ContextExtension::GetEntityWithCollider(game(), hit->collider) : nullptr;
    }

  private:
    engine::HeadlessBackend backend_;
    ScriptableGameConfig config_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<ecs::Feature> pipeline_;
    PoolController* pools_ = nullptr;
};
