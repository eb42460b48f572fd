/*
 * Runs the drag of a slot pop in the menu and the purchase of locked slots. Press marks a pop as
 * moving, Hold finds that pop again through the game context and records the pad that would accept
 * it, and Release passes the recorded pad to EndDrag, while Cancel passes none. The slot levels in
 * Registry decide what a drop does, and the entities are changed to match them. Replacing the
 * currency, even with the same count, is the signal that makes the menu buttons read the slots
 * again, so it has to come after the level changes.
 */
#include "input/MergeSlotInput.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include <glm/vec3.hpp>

#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "ecs/ContextExtension.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "generated/Contexts.h"
#include "input/PointerCast.h"
#include "level/Extentions.h"
#include "persistence/Registry.h"
#include "ui/MainMenuBehaviour.h"
#include "ui/MergeSlotBehaviour.h"
#include "ui/SlotPop.h"
#include "ui/TutorialStep.h"
#include "presentation/SoundNames.h"

namespace {

constexpr const char* PickSound = "Sound01";
constexpr const char* MergeSound = "Sound03";
constexpr const char* MergeParticle = "MergeParticle";

// The slot is reached through the transform the collider follows; a collider that follows nothing
// belongs to no slot.
MergeSlotBehaviour* SlotBehaviourOf(const engine::Collider& collider) {
    const engine::Transform* followed = collider.followed();
    return followed == nullptr ? nullptr : followed->sceneObject().GetBehaviour<MergeSlotBehaviour>();
}

}  // namespace

MergeSlotInput::MergeSlotInput(Contexts& contexts, engine::PhysicsWorld& physics)
    : contexts_(contexts), physics_(physics) {}

void MergeSlotInput::Press(const engine::Ray& ray) {
    // Pops are tested before slots, and a hit here ends the press even when no entity owns the
    // collider, so a press on a pop never buys the slot behind it.
    if (const auto hit = physics_.SphereCast(ray, PointerCast::Radius, PointerCast::Length, Config().PopCarryLayerMask())) {
        GameEntity* pop = ContextExtension::GetEntityWithCollider(contexts_.game(), hit->collider);
        if (pop != nullptr) {
            ShowAddBallButton(false);
            Extentions::CreateSoundEntity(contexts_, glm::vec3(0.0F), PickSound);
            pop->isMergePopMoving(true);
        }
        return;
    }
    BuyLockedSlotUnder(ray);
}

void MergeSlotInput::BuyLockedSlotUnder(const engine::Ray& ray) {
    const auto hit = physics_.SphereCast(ray, PointerCast::Radius, PointerCast::Length, Config().MergeSlotMask());
    if (!hit) {
        return;
    }
    MergeSlotBehaviour* slot = SlotBehaviourOf(*hit->collider);
    // Only a level below EmptySlot counts as locked; an empty or occupied slot is not for sale.
    if (slot == nullptr || Registry::GetMergeSlotLevel(slot->Index()) >= Registry::EmptySlot) {
        return;
    }
    DataContext& data = contexts_.data();
    if (data.currency().Count < slot->Price()) {
        return;
    }
    GameContext& game = contexts_.game();
    if (TutorialStep::Current(game) == TutorialStep::SlotPurchase) {
        // The step after this one buys a pop: what the slot leaves must pay for it.
        if (contexts_.uI().hasMainMenu()) {
            // Summed in 64 bits so two large prices cannot overflow. With a slot at 100, a pop at
            // 50 and 120 coins, needed is 150: the count is raised to 150, and 50 remain after the
            // slot is paid for.
            const std::int64_t needed = std::int64_t{contexts_.uI().mainMenu().Value->AddBallPrice()} +
                                        std::int64_t{slot->Price()};
            if (data.currency().Count < needed) {
                data.ReplaceCurrency(static_cast<std::int32_t>(
                    std::min<std::int64_t>(needed, std::numeric_limits<std::int32_t>::max())));
            }
        }
        game.ReplaceFinger(TutorialStep::AddBall);
    }
    // The level is stored before the coins change, because that change makes the buttons read the
    // slots.
    Registry::SetMergeSlotLevel(slot->Index(), Registry::EmptySlot);
    slot->Unlock();
    data.ReplaceCurrency(data.currency().Count - slot->Price());
    Extentions::CreateSoundEntity(contexts_, glm::vec3(0.0F), PurchaseSound);
}

void MergeSlotInput::Hold(const engine::Ray& ray) {
    GameContext& game = contexts_.game();
    GameEntity* dragged = game.mergePopMovingEntity();
    if (dragged == nullptr) {
        return;
    }
    if (const auto ground = physics_.Raycast(ray, PointerCast::Length, Config().MergeGroundMask())) {
        dragged->ReplacePosition(glm::vec3(ground->point.x, ground->point.y, ground->point.z + kDragOffsetZ));
    }
    const auto hit = physics_.SphereCast(ray, PointerCast::Radius, PointerCast::Length, Config().MergeSlotMask());
    if (!hit) {
        // Off the pads the mark is cleared, so letting go here sends the pop back.
        game.ReplaceGreenMergeSlotIndex(-1);
        return;
    }
    const GameEntity* slot = ContextExtension::GetEntityWithCollider(game, hit->collider);
    if (slot == nullptr || !slot->hasMergeSlot()) {
        return;
    }
    const int index = slot->mergeSlot().Index;
    const std::int32_t target = Registry::GetMergeSlotLevel(index);
    const std::int32_t own = Registry::GetMergeSlotLevel(dragged->popMergeIndex().Value);
    // The pop's own slot also passes, since its level equals itself; Drop tells that case apart
    // and puts the pop back.
    game.ReplaceGreenMergeSlotIndex(target == Registry::EmptySlot || target == own ? index : -1);
}

void MergeSlotInput::Release() {
    GameContext& game = contexts_.game();
    // No cast is made on release: the index Hold last wrote decides where the pop goes.
    EndDrag(game.hasGreenMergeSlotIndex() ? game.greenMergeSlotIndex().Value : -1);
}

void MergeSlotInput::Cancel() {
    EndDrag(-1);
}

void MergeSlotInput::EndDrag(int target) {
    GameContext& game = contexts_.game();
    GameEntity* dragged = game.mergePopMovingEntity();
    if (dragged == nullptr) {
        return;
    }
    // Settles the slot levels first, so that the buttons woken below see the result of the drop.
    Drop(*dragged, dragged->popMergeIndex().Value, target);

    ShowAddBallButton(true);
    // The buttons re-read the slots when the coins change.
    DataContext& data = contexts_.data();
    data.ReplaceCurrency(data.currency().Count);
    game.ReplaceGreenMergeSlotIndex(-1);
    // After a merge this pop is already marked destroyed, so the entity must stay usable beyond
    // that mark.
    dragged->isMergePopMoving(false);
}

void MergeSlotInput::Drop(GameEntity& dragged, int from, int target) {
    const std::int32_t own_level = Registry::GetMergeSlotLevel(from);
    // Index -1 must not reach the Registry lookup, so no slot is treated as a locked one and the
    // pop goes back.
    const std::int32_t target_level = target < 0 ? Registry::LockedSlot : Registry::GetMergeSlotLevel(target);
    // Without the check against from, a pop let go over its own slot would merge with itself.
    if (target >= 0 && target != from && target_level == own_level) {
        Merge(dragged, from, target, target_level);
        return;
    }
    // Both slot levels and the pop's index change together. Moving a level 3 pop from slot 1 to
    // empty slot 4 leaves slot 4 at 3, slot 1 empty and the pop's index at 4.
    if (target >= 0 && target_level == Registry::EmptySlot) {
        PlaceOnSlot(dragged, target);
        Registry::SetMergeSlotLevel(target, own_level);
        Registry::SetMergeSlotLevel(from, Registry::EmptySlot);
        dragged.ReplacePopMergeIndex(target);
    } else {
        PlaceOnSlot(dragged, from);
    }
    Extentions::CreateSoundEntity(contexts_, glm::vec3(0.0F), PickSound);
}

void MergeSlotInput::Merge(GameEntity& dragged, int from, int target, int level) {
    GameContext& game = contexts_.game();
    if (TutorialStep::Current(game) == TutorialStep::Merge) {
        game.ReplaceFinger(TutorialStep::None);
        Registry::MergeTutorial(true);
    }
    dragged.isDestroyed(true);
    Registry::SetMergeSlotLevel(from, Registry::EmptySlot);
    // Looked up before the merged pop is created for the same index, so that the pop found is the
    // old one.
    if (GameEntity* resident = ContextExtension::GetSlotPopWithIndex(game, target)) {
        resident->isDestroyed(true);
    }
    const int merged_level = GameFormulas::OneMore(level);
    Registry::SetMergeSlotLevel(target, merged_level);

    const GameEntity* slot = ContextExtension::GetMergeSlotWithIndex(game, target);
    // If the pad has no entity, the merged pop appears where the dragged one was let go; only x
    // and z are used, as the height is fixed.
    const glm::vec3 pad = slot != nullptr ? slot->position().Value : dragged.position().Value;
    const glm::vec3 at{pad.x, SlotPop::kHeight, pad.z};
    SlotPop::Create(contexts_, target, merged_level, at);
    Extentions::CreateSoundEntity(contexts_, at, MergeSound);
    // The particle takes its colour index from the level before the merge, not from merged_level.
    Extentions::CreateParticleEntity(contexts_, at, MergeParticle).AddParticleColorIndex(level);
    DataContext& data = contexts_.data();
    data.ReplaceCurrency(data.currency().Count);
}

void MergeSlotInput::PlaceOnSlot(GameEntity& pop, int slot) {
    // Without a pad entity the pop keeps its current position.
    if (const GameEntity* pad = ContextExtension::GetMergeSlotWithIndex(contexts_.game(), slot)) {
        const glm::vec3 at = pad->position().Value;
        pop.ReplacePosition(glm::vec3(at.x, SlotPop::kHeight, at.z));
    }
}

void MergeSlotInput::ShowAddBallButton(bool shown) {
    UIContext& ui = contexts_.uI();
    if (ui.hasMainMenu()) {
        ui.mainMenu().Value->ChangeAddBallStatus(shown);
    }
}

const IGameConfig& MergeSlotInput::Config() {
    return *contexts_.config().gameConfig().value;
}
