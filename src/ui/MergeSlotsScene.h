#pragma once

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "persistence/Registry.h"

class Contexts;
class MergeSlotBehaviour;
class SlotsBehaviour;

namespace engine {
class MaterialLibrary;
class PhysicsWorld;
class Scene;
class SceneObject;
}  // namespace engine

// The merge slots in the scene: eight pads over the board for the main menu, in two
// rows of four (slots 0 to 3, the three of the tray first, nearest the player), with
// the ground the dragged pops slide on, and the pads of the in-play tray.
class MergeSlotsScene {
  public:
    static constexpr int kColumns = 4;
    static constexpr float kPadSpacing = 1.15F;
    static constexpr float kPadDiameter = 0.95F;
    static constexpr float kNearRowZ = 0.35F;
    static constexpr float kFarRowZ = 1.6F;
    static constexpr float kTrayPadDiameter = 0.62F;
    // Coins to unlock each slot: slot 0 within reach of the slot-purchase step's 3000.
    static constexpr std::array<std::int32_t, Registry::MergeSlotCount> kPrices{2500, 1000,  4000,  6000,
                                                                                8000, 10000, 12000, 15000};
    // The two looks of a pad's rim: accepting the dragged pop, and at rest.
    static constexpr const char* kGreenMaterial = "MergeSlotGreen";
    static constexpr const char* kNormalMaterial = "MergeSlotNormal";

    // The world place of a slot's pad.
    [[nodiscard]] static glm::vec3 PadPosition(int slot);

    // Builds the pads (their colliders in physics, their entities in contexts, their
    // materials in materials) and gives the tray pads, the three children of playTray,
    // their look. Answers the behaviour that shows them by stage.
    static SlotsBehaviour& Build(engine::Scene& scene, engine::PhysicsWorld& physics,
                                 engine::MaterialLibrary& materials, Contexts& contexts,
                                 engine::SceneObject& playTray);

    MergeSlotsScene() = delete;
};
