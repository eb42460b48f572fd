/*
 * Builds the merge slots from primitive meshes, colliders and behaviours. Build registers the
 * materials, lays the ground that drags slide on, makes one interactive pad per stored slot, then
 * dresses the existing children of the play tray to look alike. Both sets of pads and their two
 * roots finally go to one SlotsBehaviour. Within a pad the rim, lock, price and collider must
 * exist before MergeSlotBehaviour is added, because it works through pointers to them.
 */
#include "ui/MergeSlotsScene.h"

#include <string>

#include "config/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBehaviour.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "ui/MergeSlotBehaviour.h"
#include "ui/SlotPop.h"
#include "ui/SlotsBehaviour.h"

namespace {

constexpr float PadThickness = 0.06F;
constexpr float RimInnerRadius = 0.84F;
// The slide ground's top face is the height slot pops are dragged at.
constexpr float GroundExtent = 40.0F;
constexpr float GroundThickness = 1.0F;
constexpr float LockHeight = 0.3F;
// Tray slots stand out from the storage slots, so the player sees which pops play.
constexpr const char* TrayPadMaterial = "MergeSlotTrayPad";
constexpr const char* StoragePadMaterial = "MergeSlotPad";
constexpr const char* LockMaterial = "MergeSlotLock";

// Renderers refer to these materials by name, so a name used below needs an entry here. The green
// rim differs from the normal one in more than colour: its last value is 0.7 against 0.2.
void AddMaterials(engine::MaterialLibrary& materials) {
    materials.Set(StoragePadMaterial, {{0.17F, 0.2F, 0.36F, 1.0F}, 0.25F, 16.0F, 0.15F});
    materials.Set(TrayPadMaterial, {{0.13F, 0.38F, 0.46F, 1.0F}, 0.25F, 16.0F, 0.2F});
    materials.Set(MergeSlotsScene::kNormalMaterial, {{0.5F, 0.58F, 0.84F, 1.0F}, 0.3F, 24.0F, 0.2F});
    materials.Set(MergeSlotsScene::kGreenMaterial, {{0.36F, 0.93F, 0.38F, 1.0F}, 0.4F, 24.0F, 0.7F});
    materials.Set(LockMaterial, {{0.95F, 0.74F, 0.26F, 1.0F}, 0.7F, 40.0F, 0.2F});
}

int LayerNumber(Layer layer) {
    return static_cast<int>(layer);
}

engine::SceneObject& AddChild(engine::Scene& scene, engine::SceneObject& parent, std::string name) {
    engine::SceneObject& child = scene.CreateObject(std::move(name));
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// The mesh gets a child of its own, so its scale does not stretch the pad's other children, such
// as the lock and the price. In the scale, y is the thickness and x and z are the diameters.
engine::MeshRenderer& AddDisc(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                              engine::MeshShape shape, glm::vec3 scale, const char* material) {
    engine::SceneObject& disc = AddChild(scene, parent, name);
    disc.transform().localScale(scale);
    return disc.AddBehaviour<engine::MeshRenderer>(shape, material);
}

// The rim is a flat ring: it lies just over the pad's top face.
engine::MeshRenderer& AddRim(engine::Scene& scene, engine::SceneObject& pad, float diameter) {
    engine::MeshRenderer& rim = AddDisc(scene, pad, "Rim", engine::MeshShape::Ring(RimInnerRadius),
                                        {diameter, 1.0F, diameter}, MergeSlotsScene::kNormalMaterial);
    // Half the pad's thickness plus a small gap: 0.03 + 0.01 = 0.04. Without the gap the flat ring
    // would lie in the same plane as the pad's top face and the two would flicker.
    rim.transform().localPosition({0.0F, PadThickness * 0.5F + 0.01F, 0.0F});
    return rim;
}

void BuildPad(engine::Scene& scene, engine::PhysicsWorld& physics, Contexts& contexts,
              engine::SceneObject& pad, int slot) {
    // The lowest slot numbers are the ones that play, so this comparison alone picks the pad's
    // colour.
    const bool tray = slot < SlotsBehaviour::kTraySlots;
    AddDisc(scene, pad, "Pad", engine::MeshShape::Cylinder(),
            {MergeSlotsScene::kPadDiameter, PadThickness, MergeSlotsScene::kPadDiameter},
            tray ? TrayPadMaterial : StoragePadMaterial);
    engine::MeshRenderer& rim = AddRim(scene, pad, MergeSlotsScene::kPadDiameter);

    // The shackle, body and price hang under this one object, so Unlock hides them together with a
    // single call.
    engine::SceneObject& lock = AddChild(scene, pad, "Lock");
    lock.transform().localPosition({0.0F, LockHeight, 0.0F});
    AddDisc(scene, lock, "Shackle", engine::MeshShape::Ring(0.6F), {0.34F, 0.08F, 0.34F}, LockMaterial)
        .sceneObject()
        .transform()
        .localPosition({0.0F, 0.0F, 0.14F});
    AddDisc(scene, lock, "Body", engine::MeshShape::Box(), {0.42F, 0.1F, 0.32F}, LockMaterial);
    engine::SceneObject& price = AddChild(scene, lock, "Price");
    // Negative z is towards the player, so the price lies in front of the body while the shackle,
    // at +0.14, lies behind it.
    price.transform().localPosition({0.0F, 0.1F, -0.3F});
    auto& price_text = price.AddBehaviour<engine::TextMesh3D>();
    price_text.characterSize(0.22F);

    // The collider matches the visible disc: the radius is half of 0.95, so 0.475. Its layer lets
    // pointer rays look for slots apart from the ground.
    auto& collider = pad.AddBehaviour<engine::ColliderBehaviour>(
        physics, engine::Collider::Cylinder(MergeSlotsScene::kPadDiameter * 0.5F, PadThickness,
                                            LayerNumber(Layer::MergeSlot)));
    MergeSlotBehaviour::Parts parts;
    parts.MeshRenderer = &rim;
    // Green goes first, because SetMaterial takes index 0 for the accepting look.
    parts.Materials = {MergeSlotsScene::kGreenMaterial, MergeSlotsScene::kNormalMaterial};
    parts.Lock = &lock;
    parts.PriceText = &price_text;
    parts.Collider = &collider.collider();
    pad.AddBehaviour<MergeSlotBehaviour>(contexts, slot,
                                         MergeSlotsScene::kPrices[static_cast<std::size_t>(slot)], parts);
}

}  // namespace

glm::vec3 MergeSlotsScene::PadPosition(int slot) {
    const int column = slot % kColumns;
    const float x = (static_cast<float>(column) - 0.5F * static_cast<float>(kColumns - 1)) * kPadSpacing;
    return {x, 0.0F, slot < kColumns ? kNearRowZ : kFarRowZ};
}

SlotsBehaviour& MergeSlotsScene::Build(engine::Scene& scene, engine::PhysicsWorld& physics,
                                       engine::MaterialLibrary& materials, Contexts& contexts,
                                       engine::SceneObject& playTray) {
    AddMaterials(materials);
    engine::SceneObject& menu = scene.CreateObject("MergeSlots");
    engine::SceneObject& ground = AddChild(scene, menu, "MergeGround");
    // A box is placed by its centre, so it is lowered by half its thickness: the centre is at
    // kHeight - 0.5 and the top face exactly at kHeight.
    ground.transform().localPosition({0.0F, SlotPop::kHeight - GroundThickness * 0.5F, 0.0F});
    ground.AddBehaviour<engine::ColliderBehaviour>(
        physics, engine::Collider::Box({GroundExtent, GroundThickness, GroundExtent},
                                       LayerNumber(Layer::MergeGround)));

    // Filled by slot number, so a pad's index here equals the index its behaviour was given.
    std::array<engine::SceneObject*, Registry::MergeSlotCount> pads{};
    for (int slot = 0; slot < Registry::MergeSlotCount; ++slot) {
        engine::SceneObject& pad = AddChild(scene, menu, "MergeSlot" + std::to_string(slot));
        // The slot's entity takes the pad's place when the behaviour is added.
        pad.transform().localPosition(PadPosition(slot));
        BuildPad(scene, physics, contexts, pad, slot);
        pads[static_cast<std::size_t>(slot)] = &pad;
    }

    std::array<engine::SceneObject*, SlotsBehaviour::kTraySlots> tray_pads{};
    for (int i = 0; i < SlotsBehaviour::kTraySlots; ++i) {
        // The tray must already have at least kTraySlots children, in slot order. These pads get
        // only their look: no collider, lock or slot entity is made for them.
        engine::SceneObject& pad = playTray.GetChild(static_cast<std::size_t>(i));
        AddDisc(scene, pad, "Pad", engine::MeshShape::Cylinder(),
                {kTrayPadDiameter, PadThickness, kTrayPadDiameter}, TrayPadMaterial);
        AddRim(scene, pad, kTrayPadDiameter);
        tray_pads[static_cast<std::size_t>(i)] = &pad;
    }

    // The behaviour gets an object outside both roots, so hiding the menu pads or the play tray
    // does not switch it off as well. The order of the roots is fixed: menu first, tray second.
    return scene.CreateObject("Slots").AddBehaviour<SlotsBehaviour>(
        contexts, std::array<engine::SceneObject*, 2>{&menu, &playTray}, pads, tray_pads);
}
