/*
 * Turns pointer samples into actions on the board or in the main menu, depending on the current
 * stage. Each sample becomes a phase and a camera ray; menu samples go to mergeSlots_, while board
 * samples pick up, carry, put down or put back a pop. The carried pop is not held in a member but
 * found through its moving flag, so every step after the pick-up does nothing when no pop has it.
 * Only the pick-up position is remembered here, for a cancelled drag.
 */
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
#include "input/InputSystem.h"
#include "input/PointerCast.h"
#include "level/Extentions.h"
#include "persistence/Registry.h"
#include "presentation/BoardBounds.h"

namespace {

constexpr const char* PickSound = "Sound01";
constexpr const char* PopAsset = "Pop";
// Tutorial steps of the Finger: the first placement, and its wait for the first contact.
constexpr std::int32_t FirstPlacementStep = 0;
constexpr std::int32_t FirstPlacementDone = -2;

}  // namespace

ProcessInputSystem::ProcessInputSystem(Contexts& contexts, const engine::Camera& camera,
                                       engine::PhysicsWorld& physics)
    : ReactiveSystem(contexts.input().CreateCollector(InputMatcher::Input())),
      _contexts(contexts),
      camera_(camera),
      physics_(physics),
      mergeSlots_(contexts, physics) {}

// Execute reads Input without checking for it, so an entity that has lost the component since it
// was collected must be dropped here.
bool ProcessInputSystem::Filter(InputEntity& entity) {
    return entity.hasInput();
}

void ProcessInputSystem::Execute(std::vector<InputEntity*>& entities) {
    // Before the first stage is entered there are no rules to apply.
    if (!_contexts.level().hasLevelStage()) {
        return;
    }
    for (const InputEntity* entity : entities) {
        const Stage stage = _contexts.level().levelStage().Stage;
        // In other stages samples are skipped, but the cancel flag below is still cleared.
        if (stage != Stage::GameStage && stage != Stage::MainMenu) {
            continue;
        }
        const InputComponent& input = entity->input();
        const engine::PointerPhase phase = InputSystem::PhaseOf(_contexts.input(), input);
        const engine::Ray ray = camera_.ScreenPointToRay(glm::vec2(input.MousePosition));
        if (stage == Stage::GameStage) {
            ProcessGameStage(phase, ray);
        } else {
            ProcessMainMenu(phase, ray);
        }
    }
    // Cleared only after the loop, because PhaseOf reads the flag for each sample. Left set, it
    // would turn the next press or hold into a Cancel as well.
    if (_contexts.input().isPointerCancelled()) {
        _contexts.input().isPointerCancelled(false);
    }
}

void ProcessInputSystem::ProcessGameStage(engine::PointerPhase phase, const engine::Ray& ray) {
    switch (phase) {
        case engine::PointerPhase::Press:
            PickUp(ray);
            break;
        case engine::PointerPhase::Hold:
            Carry(ray);
            break;
        case engine::PointerPhase::Release:
            PutDown();
            break;
        case engine::PointerPhase::Cancel:
            PutBack();
            break;
        case engine::PointerPhase::None:
            break;
    }
}

void ProcessInputSystem::ProcessMainMenu(engine::PointerPhase phase, const engine::Ray& ray) {
    switch (phase) {
        case engine::PointerPhase::Press:
            mergeSlots_.Press(ray);
            break;
        case engine::PointerPhase::Hold:
            mergeSlots_.Hold(ray);
            break;
        case engine::PointerPhase::Release:
            mergeSlots_.Release();
            break;
        case engine::PointerPhase::Cancel:
            mergeSlots_.Cancel();
            break;
        case engine::PointerPhase::None:
            break;
    }
}

void ProcessInputSystem::PickUp(const engine::Ray& ray) {
    const std::optional<engine::SweepHit> hit =
        physics_.SphereCast(ray, PointerCast::Radius, PointerCast::Length, Config().PopCarryLayerMask());
    if (!hit) {
        return;
    }
    GameEntity* pop = ContextExtension::GetEntityWithCollider(_contexts.game(), hit->collider);
    if (pop == nullptr) {
        return;
    }
    pop->isPopMoving(true);
    // Kept for PutBack, since Carry overwrites the position.
    pickedUpAt_ = pop->position().Value;
    Extentions::CreateSoundEntity(_contexts, glm::vec3(0.0F), PickSound);
}

void ProcessInputSystem::Carry(const engine::Ray& ray) {
    GameEntity* pop = _contexts.game().popMovingEntity();
    if (pop == nullptr) {
        return;
    }
    const std::optional<engine::SweepHit> hit =
        physics_.Raycast(ray, PointerCast::Length, Config().GroundLayerMask());
    // A ray that misses the ground leaves the pop at its last position.
    if (!hit) {
        return;
    }
    // The pop lands where it is carried: wholly on the board, at its full size.
    const glm::vec3 wanted(hit->point.x, CarryHeight, std::min(hit->point.z + CarryOffsetZ, MaxCarryZ));
    // The same formula sets the scale in PutDown, so the margin kept from the edges fits the pop
    // that will be placed.
    const float size = GameFormulas::PopSize(Config(), Registry::PopSizeLevel());
    pop->ReplacePosition(BoardBounds(_contexts.data().screenSize().Size).Inside(wanted, size));
}

void ProcessInputSystem::PutBack() {
    GameEntity* carried = _contexts.game().popMovingEntity();
    if (carried == nullptr) {
        return;
    }
    // The same entity returns to its old place and can be picked up again; unlike PutDown, nothing
    // is created or counted.
    carried->ReplacePosition(pickedUpAt_);
    carried->isPopMoving(false);
}

// Replaces the carried entity with a new board pop that copies its value, multiplier and position,
// while lifetime and size come from the current upgrade levels.
void ProcessInputSystem::PutDown() {
    GameEntity* carried = _contexts.game().popMovingEntity();
    if (carried == nullptr) {
        return;
    }
    GameContext& game = _contexts.game();
    // Only the first placement step is advanced, from 0 to -2; a finger on another step is left
    // alone.
    if (game.hasFinger() && game.finger().Index == FirstPlacementStep) {
        game.ReplaceFinger(FirstPlacementDone);
        Registry::GameTutorial(true);
    }
    Extentions::CreateSoundEntity(_contexts, glm::vec3(0.0F), PickSound);
    _contexts.data().isFirstInput(true);
    // Only marked here: the carried pop is still read below, so it must not be freed before this
    // method ends.
    carried->isDestroyed(true);

    const IGameConfig& config = Config();
    GameEntity& pop = *game.CreateEntity();
    pop.AddPop(carried->popToCarry().Value);
    PopCountComponent& popCount = _contexts.data().popCount();
    // The pop takes the count before the increment: at 7 it gets index 7 and the next pop gets 8.
    pop.AddPopCountIndex(popCount.Value);
    // Counted in place: nothing listens to the running count.
    ++popCount.Value;
    pop.AddPopMultiplier(carried->popMultiplier().Value);
    pop.AddPopTimer(GameFormulas::PopLifetime(config, Registry::PopTimeLevel()));
    // This is where Carry last put the pop, or its pick-up position if it was never moved.
    pop.AddPosition(carried->position().Value);
    pop.AddScale(glm::vec3(GameFormulas::PopSize(config, Registry::PopSizeLevel())));
    pop.AddAsset(PopAsset);
}

const IGameConfig& ProcessInputSystem::Config() {
    return *_contexts.config().gameConfig().value;
}
