#include "input/ProcessInputSystem.h"

#include <algorithm>
#include <optional>

#include <glm/vec2.hpp>

#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "ecs/ContextExtension.h"
#include "engine/camera/Camera.h"
#include "engine/physics/PhysicsWorld.h"
#include "generated/Contexts.h"
#include "level/Extentions.h"
#include "persistence/Registry.h"

namespace {

constexpr const char* PickSound = "Sound01";
constexpr const char* PopAsset = "Pop";
// Tutorial steps of the Finger: the first placement, and its wait for the first contact.
constexpr std::int32_t FirstPlacementStep = 0;
constexpr std::int32_t FirstPlacementDone = -2;

enum class PointerPhase { Press, Hold, Release, Cancel };

PointerPhase PhaseOf(InputContext& context, const InputComponent& input) {
    if (context.isPointerCancelled()) {
        return PointerPhase::Cancel;
    }
    if (input.PointerOn) {
        return input.StartOrEnd ? PointerPhase::Press : PointerPhase::Hold;
    }
    return PointerPhase::Release;
}

}  // namespace

ProcessInputSystem::ProcessInputSystem(Contexts& contexts, const engine::Camera& camera,
                                       engine::PhysicsWorld& physics)
    : ReactiveSystem(contexts.input().CreateCollector(InputMatcher::Input())),
      _contexts(contexts),
      camera_(camera),
      physics_(physics),
      mergeSlots_(contexts, camera, physics) {}

engine::Ray ProcessInputSystem::RayThrough(const glm::vec3& screenPoint) const {
    return camera_.ScreenPointToRay(glm::vec2(screenPoint));
}

bool ProcessInputSystem::Filter(InputEntity& entity) {
    return entity.hasInput();
}

void ProcessInputSystem::Execute(std::vector<InputEntity*>& entities) {
    // Before the first stage is entered there are no rules to apply.
    if (!_contexts.level().hasLevelStage()) {
        return;
    }
    for (const InputEntity* entity : entities) {
        switch (_contexts.level().levelStage().Stage) {
            case Stage::GameStage:
                ProcessGameStage(*entity);
                break;
            case Stage::MainMenu:
                ProcessMainMenu(*entity);
                break;
            default:
                break;
        }
    }
    if (_contexts.input().isPointerCancelled()) {
        _contexts.input().isPointerCancelled(false);
    }
}

void ProcessInputSystem::ProcessGameStage(const InputEntity& entity) {
    const InputComponent& input = entity.input();
    switch (PhaseOf(_contexts.input(), input)) {
        case PointerPhase::Press:
            PickUp(input.MousePosition);
            break;
        case PointerPhase::Hold:
            Carry(input.MousePosition);
            break;
        case PointerPhase::Release:
            PutDown();
            break;
        case PointerPhase::Cancel:
            PutBack();
            break;
    }
}

void ProcessInputSystem::ProcessMainMenu(const InputEntity& entity) {
    const InputComponent& input = entity.input();
    switch (PhaseOf(_contexts.input(), input)) {
        case PointerPhase::Press:
            mergeSlots_.Press(input.MousePosition);
            break;
        case PointerPhase::Hold:
            mergeSlots_.Hold(input.MousePosition);
            break;
        case PointerPhase::Release:
            mergeSlots_.Release();
            break;
        case PointerPhase::Cancel:
            mergeSlots_.Cancel();
            break;
    }
}

void ProcessInputSystem::PickUp(const glm::vec3& screenPoint) {
    const std::optional<engine::SweepHit> hit =
        physics_.SphereCast(RayThrough(screenPoint), CastRadius, CastLength, Config().PopCarryLayerMask());
    if (!hit) {
        return;
    }
    GameEntity* pop = ContextExtension::GetEntityWithCollider(_contexts.game(), hit->collider);
    if (pop == nullptr) {
        return;
    }
    pop->isPopMoving(true);
    pickedUpAt_ = pop->position().Value;
    Extentions::CreateSoundEntity(_contexts, glm::vec3(0.0F), PickSound);
}

void ProcessInputSystem::Carry(const glm::vec3& screenPoint) {
    GameEntity* pop = _contexts.game().popMovingEntity();
    if (pop == nullptr) {
        return;
    }
    const std::optional<engine::SweepHit> hit =
        physics_.Raycast(RayThrough(screenPoint), CastLength, Config().GroundLayerMask());
    if (!hit) {
        return;
    }
    pop->ReplacePosition(
        glm::vec3(hit->point.x, CarryHeight, std::min(hit->point.z + CarryOffsetZ, MaxCarryZ)));
}

void ProcessInputSystem::PutBack() {
    GameEntity* carried = _contexts.game().popMovingEntity();
    if (carried == nullptr) {
        return;
    }
    carried->ReplacePosition(pickedUpAt_);
    carried->isPopMoving(false);
}

void ProcessInputSystem::PutDown() {
    GameEntity* carried = _contexts.game().popMovingEntity();
    if (carried == nullptr) {
        return;
    }
    GameContext& game = _contexts.game();
    if (game.hasFinger() && game.finger().Index == FirstPlacementStep) {
        game.ReplaceFinger(FirstPlacementDone);
        Registry::GameTutorial(true);
    }
    Extentions::CreateSoundEntity(_contexts, glm::vec3(0.0F), PickSound);
    _contexts.data().isFirstInput(true);
    carried->isDestroyed(true);

    const IGameConfig& config = Config();
    GameEntity& pop = *game.CreateEntity();
    pop.AddPop(carried->popToCarry().Value);
    PopCountComponent& popCount = _contexts.data().popCount();
    pop.AddPopCountIndex(popCount.Value);
    // Counted in place: nothing listens to the running count.
    ++popCount.Value;
    pop.AddPopMultiplier(carried->popMultiplier().Value);
    pop.AddPopTimer(GameFormulas::PopLifetime(config, Registry::PopTimeLevel()));
    pop.AddPosition(carried->position().Value);
    pop.AddScale(glm::vec3(GameFormulas::PopSize(config, Registry::PopSizeLevel())));
    pop.AddAsset(PopAsset);
}

const IGameConfig& ProcessInputSystem::Config() {
    return *_contexts.config().gameConfig().value;
}
