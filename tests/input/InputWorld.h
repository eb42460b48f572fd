#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "config/Layers.h"
#include "config/ScriptableGameConfig.h"
#include "ecs/framework/Feature.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/physics/Collider.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "generated/Contexts.h"
#include "generated/GameCleanupSystems.h"
#include "input/InputSystem.h"
#include "input/ProcessInputSystem.h"
#include "persistence/Registry.h"

// A level in play for the pointer: a headless engine whose camera shows the board
// from above, the ground under the board, fresh Contexts with a small configuration,
// and the two input systems followed by the Game cleanup, as in the frame pipeline. The pointer is driven at
// world points on the board, which the fixture turns into screen points through the live camera.
class InputWorld {
  public:
    static GameConfigData Config() {
        GameConfigData data;
        data.groundLayerMask = Layers::Mask(Layer::Ground);
        data.popCarryLayerMask = Layers::Mask(Layer::PopCarry);
        data.basePopSize = 1.0F;
        data.popSizePerLevel = 0.25F;
        data.basePopTime = 3.0F;
        data.popTimePerLevel = 0.5F;
        data.nextLevelPrices = {100};
        return data;
    }

    InputWorld() : engine_(backend_, std::make_unique<engine::MemoryKeyValueStore>(), 1), config_(Config()) {
        Registry::UseStore(engine_.store());
        Contexts::sharedInstance(std::make_unique<Contexts>());
        contexts().config().SetGameConfig(&config_);
        contexts().data().SetPopCount(0);
        contexts().level().SetLevelStage(Stage::GameStage);
        // Top face on the board plane.
        AddCollider(engine::Collider::Box({40.0F, 1.0F, 40.0F}, static_cast<int>(Layer::Ground)),
                    {0.0F, -0.5F, 0.0F});
        // One frame poses the camera on the board.
        engine_.RunFrame(engine::HeadlessBackend::kFrameSeconds);
        systems_ = std::make_unique<ecs::Feature>();
        systems_->Add<InputSystem>(contexts(), engine_.input());
        systems_->Add<ProcessInputSystem>(contexts(), engine_.camera(), engine_.physics());
        systems_->Add<GameCleanupSystems>(contexts());
    }

    ~InputWorld() {
        systems_.reset();
        // The next test starts from fresh contexts; these entities point at our colliders.
        contexts().Reset();
    }

    InputWorld(const InputWorld&) = delete;
    InputWorld& operator=(const InputWorld&) = delete;

    Contexts& contexts() { return Contexts::sharedInstance(); }
    GameContext& game() { return contexts().game(); }
    engine::Engine& engine() { return engine_; }

    // A pop to carry as level construction makes it, with a pick-up sphere of radius 0.25.
    GameEntity& AddPopToCarry(glm::vec3 position, int colour, int multiplier) {
        GameEntity& pop = *game().CreateEntity();
        pop.AddPopToCarry(colour);
        pop.AddPopMultiplier(multiplier);
        pop.AddPosition(position);
        pop.AddScale(glm::vec3(0.5F));
        pop.AddCollider(
            &AddCollider(engine::Collider::Sphere(0.25F, static_cast<int>(Layer::PopCarry)), position));
        return pop;
    }

    glm::vec3 ScreenPoint(glm::vec3 world) { return engine_.camera().WorldToScreenPoint(world); }

    // One frame of pointer input at a board point, then both systems.
    void Press(glm::vec3 world) {
        engine_.input().BeginFrame();
        engine_.input().PointerPressed(glm::vec2(ScreenPoint(world)));
        Run();
    }
    void Hold(glm::vec3 world) {
        engine_.input().BeginFrame();
        engine_.input().PointerMoved(glm::vec2(ScreenPoint(world)));
        Run();
    }
    void Release(glm::vec3 world) {
        engine_.input().BeginFrame();
        engine_.input().PointerReleased(glm::vec2(ScreenPoint(world)));
        Run();
    }
    void Idle() {
        engine_.input().BeginFrame();
        Run();
    }
    void Run() {
        systems_->Execute();
        systems_->Cleanup();
    }

    // Entities of the Game context that carry every component of the matcher.
    std::vector<GameEntity*> With(const ecs::Matcher& matcher) {
        std::vector<GameEntity*> found;
        game().GetGroup(matcher).GetEntities(found);
        return found;
    }

  private:
    engine::Collider& AddCollider(std::unique_ptr<engine::Collider> collider, glm::vec3 position) {
        collider->SetWorldPose(position, glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
        engine_.physics().Add(*collider);
        colliders_.push_back(std::move(collider));
        return *colliders_.back();
    }

    engine::HeadlessBackend backend_;
    engine::Engine engine_;
    ScriptableGameConfig config_;
    // After the engine: colliders leave its physics world before it goes.
    std::vector<std::unique_ptr<engine::Collider>> colliders_;
    std::unique_ptr<ecs::Feature> systems_;
};
