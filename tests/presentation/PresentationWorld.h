#pragma once

#include <memory>

#include "ecs/framework/Feature.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "generated/Contexts.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameEventSystems.h"
#include "presentation/AddViewSystem.h"
#include "presentation/PoolController.h"
#include "presentation/RemoveViewSystem.h"
#include "presentation/View.h"

// A headless engine over fresh contexts with the view systems, the Game event
// systems and the Game cleanup in pipeline order. Built and torn down so that
// nothing outlives what it refers to: systems, then the scene, then the contexts.
class PresentationWorld {
  public:
    PresentationWorld() {
        Contexts::sharedInstance(std::make_unique<Contexts>());
        engine_ =
            std::make_unique<engine::Engine>(backend_, std::make_unique<engine::MemoryKeyValueStore>(), 1);
        pools_ = &scene().CreateObject("Pools").AddBehaviour<PoolController>();
        // A plain view on a plain object, and a template that forgets its view.
        templates().Register("Ball", [](engine::SceneObject& root) { root.AddBehaviour<View>(); });
        templates().Register("Bare", [](engine::SceneObject&) {});
    }

    ~PresentationWorld() {
        pipeline_.reset();
        engine_.reset();
        Contexts::sharedInstance(std::make_unique<Contexts>());
    }

    PresentationWorld(const PresentationWorld&) = delete;
    PresentationWorld& operator=(const PresentationWorld&) = delete;

    // Builds the pipeline; call after registering templates that systems need.
    void BuildSystems() {
        pipeline_ = std::make_unique<ecs::Feature>();
        addView_ = &pipeline_->Add<AddViewSystem>(contexts(), scene(), pools());
        pipeline_->Add<RemoveViewSystem>(contexts());
        pipeline_->Add<GameEventSystems>(contexts());
        pipeline_->Add<GameCleanupSystems>(contexts());
    }

    // One pass of the pipeline: execute, then clean up.
    void Step() {
        pipeline_->Execute();
        pipeline_->Cleanup();
    }

    // One engine frame of 1/60 s (starts, updates, tweens).
    void RunFrame() { engine_->RunFrame(engine::HeadlessBackend::kFrameSeconds); }

    Contexts& contexts() { return Contexts::sharedInstance(); }
    GameContext& game() { return contexts().game(); }
    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return engine_->scene(); }
    engine::TemplateRegistry& templates() { return engine_->scene().templates(); }
    engine::HeadlessBackend& backend() { return backend_; }
    AddViewSystem& addView() { return *addView_; }
    PoolController& pools() { return *pools_; }

    // The object that shows the entity, through its View component.
    static engine::SceneObject& ObjectOf(const GameEntity& entity) {
        return entity.view().IView->GetTransform().sceneObject();
    }

  private:
    engine::HeadlessBackend backend_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<ecs::Feature> pipeline_;
    AddViewSystem* addView_ = nullptr;
    PoolController* pools_ = nullptr;
};
