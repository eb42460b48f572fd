/*
 * Switches between the menu pads and the play tray as the level stage changes, reading the
 * Registry's merge slots afresh on each switch. Start and stage events both go through Show, while
 * AddBall adds a single pop without redrawing the rest.
 */
#include "ui/SlotsBehaviour.h"

#include "engine/scene/SceneObject.h"
#include "generated/Contexts.h"
#include "ui/SlotPop.h"

SlotsBehaviour::SlotsBehaviour(Contexts& contexts, std::array<engine::SceneObject*, 2> slotParents,
                               std::array<engine::SceneObject*, Registry::MergeSlotCount> mainMenuSlots,
                               std::array<engine::SceneObject*, kTraySlots> playPanelSlots)
    : _contexts(contexts),
      slotParents_(slotParents),
      mainMenuSlots_(mainMenuSlots),
      playPanelSlots_(playPanelSlots) {}

void SlotsBehaviour::OnCreate() {
    _contexts.level().CreateEntity()->AddAnyLevelStageListener(this);
}

void SlotsBehaviour::OnStart() {
    Show(Stage::GameStage);
}

void SlotsBehaviour::OnAnyLevelStage(LevelEntity& /*entity*/, Stage stage) {
    Show(stage);
}

// Pops are created here but not removed, so those of an earlier menu visit must be gone before the
// MainMenu stage comes again.
void SlotsBehaviour::Show(Stage stage) {
    slotParents_[0]->SetActive(stage == Stage::MainMenu);
    slotParents_[1]->SetActive(stage == Stage::GameStage);
    if (stage == Stage::GameStage) {
        ShowTray();
    } else if (stage == Stage::MainMenu) {
        ShowMenuPops();
    }
}

// The level is read back from the Registry, so the purchase must be stored first; index must lie
// within the merge slots.
void SlotsBehaviour::AddBall(int index) {
    SlotPop::Create(_contexts, index, Registry::GetMergeSlotLevel(index),
                    mainMenuSlots_[static_cast<std::size_t>(index)]->transform().position());
}

void SlotsBehaviour::ShowTray() {
    int filled = 0;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        // A negative level marks an empty slot; 0 is already a pop.
        if (Registry::GetMergeSlotLevel(slot) >= 0) {
            ++filled;
        }
    }
    engine::Transform& tray = slotParents_[1]->transform();
    glm::vec3 at = tray.position();
    // Set outright, not added, so repeated calls don't drift. Three pops give 0; one gives 2 *
    // 0.35 = 0.7, a full pad spacing.
    at.x = static_cast<float>(kTraySlots - filled) * kTrayShift;
    tray.position(at);
    for (int pad = 0; pad < kTraySlots; ++pad) {
        // Pads fill from the left whichever slots hold pops: slots 0 and 2 light pads 0 and 1.
        playPanelSlots_[static_cast<std::size_t>(pad)]->SetActive(pad < filled);
    }
}

void SlotsBehaviour::ShowMenuPops() {
    for (int slot = 0; slot < Registry::MergeSlotCount; ++slot) {
        const std::int32_t level = Registry::GetMergeSlotLevel(slot);
        if (level >= 0) {
            SlotPop::Create(_contexts, slot, level,
                            mainMenuSlots_[static_cast<std::size_t>(slot)]->transform().position());
        }
    }
}
