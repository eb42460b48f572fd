#pragma once

#include <array>

#include "engine/scene/Behaviour.h"
#include "generated/LevelComponents.h"
#include "persistence/Registry.h"

class Contexts;

namespace engine {
class SceneObject;
}

// Shows the right pads for the stage: the eight merge slots in the main menu, where
// it also puts the stored pops on them, and the small tray of up to three pads,
// centred under the tray pops, in play. Other stages show neither.
class SlotsBehaviour final : public engine::Behaviour, public IAnyLevelStageListener {
  public:
    static constexpr int kTraySlots = 3;
    // Half the spacing of the tray pads: the tray shifts this much per missing pop.
    static constexpr float kTrayShift = 0.35F;

    // slotParents: 0 the group of the main-menu pads, 1 the group of the tray pads.
    // mainMenuSlots: the anchor of each slot's pop; playPanelSlots: the tray pads, left to right.
    SlotsBehaviour(Contexts& contexts, std::array<engine::SceneObject*, 2> slotParents,
                   std::array<engine::SceneObject*, Registry::MergeSlotCount> mainMenuSlots,
                   std::array<engine::SceneObject*, kTraySlots> playPanelSlots);

    // Listens to the level stage through a Level entity of its own.
    void OnCreate() override;
    // Lays the pads out for play, the stage the game opens in.
    void OnStart() override;

    void OnAnyLevelStage(LevelEntity& entity, Stage stage) override;
    // The slot pop of a freshly bought level-0 pop in slot index.
    void AddBall(int index);

  private:
    void Show(Stage stage);
    void ShowTray();
    void ShowMenuPops();

    Contexts& _contexts;
    std::array<engine::SceneObject*, 2> slotParents_;
    std::array<engine::SceneObject*, Registry::MergeSlotCount> mainMenuSlots_;
    std::array<engine::SceneObject*, kTraySlots> playPanelSlots_;
};
