#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "generated/GameComponents.h"

class Contexts;

namespace engine {
class Collider;
class MeshRenderer;
class SceneObject;
class TextMesh3D;
}  // namespace engine

// One pad of the eight merge slots of the main menu. Its Game entity carries the
// pad's place, slot index, collider and whether it was locked, so that the pointer
// rules find it; the pad turns green while it is the slot that would take the
// dragged pop, and shows a lock with its price while the slot is locked.
class MergeSlotBehaviour final : public engine::Behaviour,
                                 public IAnyGreenMergeSlotIndexListener,
                                 public IMergeSlotLockedRemovedListener {
  public:
    // What the scene gives a pad. Materials: 0 the green (accepting) look, 1 the normal one.
    struct Parts {
        engine::MeshRenderer* MeshRenderer = nullptr;
        std::array<std::string, 2> Materials;
        engine::SceneObject* Lock = nullptr;
        engine::TextMesh3D* PriceText = nullptr;
        engine::Collider* Collider = nullptr;
    };

    // The pad's object must stand at its place when the behaviour is added.
    MergeSlotBehaviour(Contexts& contexts, int index, std::int32_t price, Parts parts);

    [[nodiscard]] int Index() const { return index_; }
    [[nodiscard]] std::int32_t Price() const { return price_; }
    [[nodiscard]] GameEntity* linkedEntity() const { return _linkedEntity; }

    // Green puts the accepting look on the highlight, otherwise the normal one.
    void SetMaterial(bool green);
    // Hides the lock.
    void Unlock();

    // Makes the slot's entity and registers the two listeners on it.
    void OnCreate() override;
    // Shows the price, and the lock exactly while the stored slot is locked.
    void OnEnable() override;

    void OnAnyGreenMergeSlotIndex(GameEntity& entity, std::int32_t value) override;
    void OnMergeSlotLockedRemoved(GameEntity& entity) override;

  private:
    Contexts& contexts_;
    int index_;
    std::int32_t price_;
    Parts parts_;
    GameEntity* _linkedEntity = nullptr;
};
