/*
 * Feeds queued input and events to the engine and moves time on by a fixed step, so a run does not
 * depend on the machine's clock. Input is replayed first, then the queued events are returned.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include "engine/input/Input.h"

namespace engine {

IBackend::Events HeadlessBackend::PollEvents(Input& input) {
    for (const QueuedInput& queued : input_) {
        switch (queued.kind) {
            case InputKind::Press:
                input.PointerPressed(queued.position);
                break;
            case InputKind::Move:
                input.PointerMoved(queued.position);
                break;
            case InputKind::Release:
                input.PointerReleased(queued.position);
                break;
            case InputKind::Key:
                input.KeyPressed(queued.key);
                break;
            case InputKind::Click:
                input.ControlClicked(*queued.control);
                break;
        }
    }
    input_.clear();
    // Copied out and reset, so a queued quit or focus change is reported once.
    const Events events = queued_;
    queued_ = Events{};
    return events;
}

float HeadlessBackend::WaitForNextFrame(int) {
    audio_.Advance(kFrameSeconds);
    return kFrameSeconds;
}

}  // namespace engine
