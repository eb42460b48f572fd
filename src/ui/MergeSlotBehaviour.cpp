/*
 * Ties one merge pad to a Game entity: creation publishes the pad's data and subscribes to two
 * events, which then come back as a rim material change or a hidden lock. The stored slot level
 * decides the lock, both when the entity is made and each time the pad is enabled.
 */
#include "ui/MergeSlotBehaviour.h"

#include <utility>

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/scene/SceneObject.h"
#include "generated/Contexts.h"
#include "level/Extentions.h"
#include "persistence/Registry.h"

namespace {

// Levels below -1 mean locked: -2 is locked, while -1 and 0 are not.
bool IsLocked(int slot) {
    return Registry::GetMergeSlotLevel(slot) < -1;
}

}  // namespace

MergeSlotBehaviour::MergeSlotBehaviour(Contexts& contexts, int index, std::int32_t price, Parts parts)
    : contexts_(contexts), index_(index), price_(price), parts_(std::move(parts)) {}

void MergeSlotBehaviour::SetMaterial(bool green) {
    parts_.MeshRenderer->material(parts_.Materials[green ? 0 : 1]);
}

void MergeSlotBehaviour::Unlock() {
    parts_.Lock->SetActive(false);
}

void MergeSlotBehaviour::OnCreate() {
    GameEntity& entity = *contexts_.game().CreateEntity();
    _linkedEntity = &entity;
    entity.AddPosition(transform().position());
    entity.isMergeSlotLocked(IsLocked(index_));
    entity.AddMergeSlot(index_);
    entity.AddAnyGreenMergeSlotIndexListener(this);
    entity.AddMergeSlotLockedRemovedListener(this);
    entity.AddCollider(parts_.Collider);
}

void MergeSlotBehaviour::OnEnable() {
    parts_.PriceText->text(Extentions::NumberToString(price_));
    parts_.Lock->SetActive(IsLocked(index_));
}

void MergeSlotBehaviour::OnAnyGreenMergeSlotIndex(GameEntity& /*entity*/, std::int32_t value) {
    // Every pad hears the same index, so the one that matches turns green and the others return to
    // normal.
    SetMaterial(value == index_);
}

void MergeSlotBehaviour::OnMergeSlotLockedRemoved(GameEntity& /*entity*/) {
    Unlock();
}
