#pragma once

class Contexts;
class GameEntity;
class IGameConfig;

namespace engine {
class PhysicsWorld;
struct Ray;
}  // namespace engine

// The pointer in the main menu: a press picks up a slot pop or buys the locked slot
// under it, a hold carries the pop over the pads and lights the pad that would take
// it, and a release moves the pop to an empty pad, merges it with a pop of its own
// level into one of the next level, or sends it back to its slot. A drag taken
// away (a pause) ends as a release over no pad would. Press and hold take the ray
// from the camera through the pointer.
class MergeSlotInput {
  public:
    // A dragged slot pop floats this far beyond the finger, toward the far end.
    static constexpr float kDragOffsetZ = 0.2F;

    MergeSlotInput(Contexts& contexts, engine::PhysicsWorld& physics);

    void Press(const engine::Ray& ray);
    void Hold(const engine::Ray& ray);
    void Release();
    void Cancel();

  private:
    void BuyLockedSlotUnder(const engine::Ray& ray);
    // Ends the drag over target, -1 for no slot, and has the menu re-read the slots.
    void EndDrag(int target);
    // Moves the dragged pop to target if it is empty, merges it with the pop of its own
    // level there, or sends it back to from; target -1 is no slot.
    void Drop(GameEntity& dragged, int from, int target);
    void Merge(GameEntity& dragged, int from, int target, int level);
    // Puts the pop over the pad of slot.
    void PlaceOnSlot(GameEntity& pop, int slot);
    void ShowAddBallButton(bool shown);
    [[nodiscard]] const IGameConfig& Config();

    Contexts& contexts_;
    engine::PhysicsWorld& physics_;
};
