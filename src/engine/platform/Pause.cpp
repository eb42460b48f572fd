/*
 * Keeps the pause reasons as bits of one number and calls the follower only when paused() flips:
 * going from 1 to 3 stays silent.
 */
#include "engine/platform/Pause.h"

namespace engine {

void Pause::Set(Reason reason, bool on) {
    const bool was = paused();
    const auto bit = static_cast<std::uint8_t>(reason);
    reasons_ = static_cast<std::uint8_t>(on ? (reasons_ | bit) : (reasons_ & ~bit));
    Changed(was);
}

void Pause::Resume() {
    const bool was = paused();
    reasons_ = 0;
    Changed(was);
}

void Pause::Changed(bool was) {
    if (follower_ && was != paused()) {
        follower_(paused());
    }
}

}  // namespace engine
