/*
 * Sets or clears one reason's bit and leaves the other reason's untouched.
 */
#include "engine/platform/Pause.h"

namespace engine {

void Pause::Set(Reason reason, bool on) {
    const auto bit = static_cast<std::uint8_t>(reason);
    reasons_ = static_cast<std::uint8_t>(on ? (reasons_ | bit) : (reasons_ & ~bit));
}

}  // namespace engine
