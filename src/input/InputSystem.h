#pragma once

#include "ecs/framework/Systems.h"
#include "engine/input/PointerPhase.h"

class Contexts;
class InputContext;
struct InputComponent;

namespace engine {
class Input;
}  // namespace engine

// Samples the primary pointer once per frame into the unique Input of the Input
// context: a press (down this frame) as PointerOn and StartOrEnd with no Diff, a
// hold as PointerOn with the movement since the last sample, a release as neither.
// A frame without any of the three leaves Input as it was. A pointer taken away
// while held (a pause) is written as a release with PointerCancelled set.
class InputSystem final : public ecs::IExecuteSystem {
  public:
    InputSystem(Contexts& contexts, const engine::Input& input);

    // Writes this frame's pointer phase, taken from the running engine's input.
    void Execute() override;

    // The phase a sample written by Execute stands for (never None), `input` being the
    // Input of `context`.
    [[nodiscard]] static engine::PointerPhase PhaseOf(InputContext& context, const InputComponent& input);

  private:
    Contexts& _contexts;
    const engine::Input& input_;
};
