#include "engine/backends/headless/HeadlessBackend.h"

namespace engine {

IBackend::Events HeadlessBackend::PollEvents(Input&) {
    const Events events = queued_;
    queued_ = Events{};
    return events;
}

float HeadlessBackend::WaitForNextFrame(int) {
    audio_.Advance(kFrameSeconds);
    return kFrameSeconds;
}

}  // namespace engine
