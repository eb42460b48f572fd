#include "input/InputSystem.h"

#include <glm/vec3.hpp>

#include "engine/input/Input.h"
#include "generated/Contexts.h"

namespace {

void SetPointer(InputContext& input, const glm::vec3& position, const glm::vec3& diff, bool pointerOn,
                bool startOrEnd) {
    if (input.hasInput()) {
        input.ReplaceInput(position, diff, pointerOn, startOrEnd);
    } else {
        input.SetInput(position, diff, pointerOn, startOrEnd);
    }
}

}  // namespace

InputSystem::InputSystem(Contexts& contexts, const engine::Input& input)
    : _contexts(contexts), input_(input) {}

void InputSystem::Execute() {
    const engine::Input& pointer = input_;
    InputContext& input = _contexts.input();
    const glm::vec3 position(pointer.pointerPosition(), 0.0F);
    const glm::vec3 still(0.0F);

    // A press on a panel or a control is the user interface's, all the way to its release.
    if (pointer.GetPointerTakenByCanvas()) {
        return;
    }
    switch (pointer.pointerPhase()) {
        case engine::PointerPhase::Cancel:
            // Let go without a release: the rules end a drag without dropping it anywhere.
            SetPointer(input, position, still, false, false);
            input.isPointerCancelled(true);
            break;
        case engine::PointerPhase::Press:
            SetPointer(input, position, still, true, true);
            break;
        case engine::PointerPhase::Hold: {
            // Without an earlier sample there is no movement to report.
            const glm::vec3 diff = input.hasInput() ? position - input.input().MousePosition : still;
            SetPointer(input, position, diff, true, false);
            break;
        }
        case engine::PointerPhase::Release:
            SetPointer(input, position, still, false, false);
            break;
        case engine::PointerPhase::None:
            break;
    }
}

engine::PointerPhase InputSystem::PhaseOf(InputContext& context, const InputComponent& input) {
    if (context.isPointerCancelled()) {
        return engine::PointerPhase::Cancel;
    }
    if (input.PointerOn) {
        return input.StartOrEnd ? engine::PointerPhase::Press : engine::PointerPhase::Hold;
    }
    return engine::PointerPhase::Release;
}
