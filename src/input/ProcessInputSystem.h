#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "ecs/framework/ReactiveSystem.h"
#include "engine/input/PointerPhase.h"
#include "input/MergeSlotInput.h"

class Contexts;
class IGameConfig;
class InputEntity;

namespace engine {
class Camera;
class PhysicsWorld;
struct Ray;
}  // namespace engine

// Acts on every new pointer sample by the level stage. In play a press picks up
// a pop to carry from the tray, a hold carries it over the board and a release
// puts it down as a live pop; a pointer taken away (a pause) puts it back in the
// tray. In the main menu the pointer drags, merges and buys merge slots; every
// other stage ignores the pointer. Both rule sets cast along one ray from the
// camera through the sample's screen point.
class ProcessInputSystem final : public ecs::ReactiveSystem<InputEntity> {
  public:
    // A carried pop floats this far beyond the finger, toward the far end of the
    // board, and never past MaxCarryZ nor off the board, at the board's height.
    static constexpr float CarryOffsetZ = 1.0F;
    static constexpr float MaxCarryZ = 4.15F;
    static constexpr float CarryHeight = 0.0F;

    // Collects every addition or replacement of Input; casts go from camera into physics.
    ProcessInputSystem(Contexts& contexts, const engine::Camera& camera, engine::PhysicsWorld& physics);

    using ReactiveSystem::Execute;

  protected:
    [[nodiscard]] bool Filter(InputEntity& entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

  private:
    void ProcessGameStage(engine::PointerPhase phase, const engine::Ray& ray);
    void ProcessMainMenu(engine::PointerPhase phase, const engine::Ray& ray);

    void PickUp(const engine::Ray& ray);
    void Carry(const engine::Ray& ray);
    void PutDown();
    void PutBack();
    [[nodiscard]] const IGameConfig& Config();

    Contexts& _contexts;
    const engine::Camera& camera_;
    engine::PhysicsWorld& physics_;
    MergeSlotInput mergeSlots_;
    // Where the carried pop waited in the tray, for a drag that is taken away.
    glm::vec3 pickedUpAt_{0.0F};
};
