/*
 * Records each positive frame duration, started or not, and toggles visibility by key once the
 * console is started.
 */
#include "engine/debug/DebugConsole.h"

#include "engine/input/Input.h"

namespace engine {

void DebugConsole::Follow(const Input& input, float frameSeconds) {
    if (frameSeconds > 0.0f) {
        frameTimes_.Add(frameSeconds);
    }
    if (started_ && (input.GetKeyDown(Key::Backquote) || input.GetKeyDown(Key::F1))) {
        visible_ = !visible_;
    }
}

}  // namespace engine
