/*
 * Changes a switch and tells its handlers: a tap goes through the same setter as code does, so
 * both notify only when the value really changes.
 */
#include "engine/ui/Toggle.h"

#include "engine/time/detail/GuardedCall.h"

namespace engine {

void Toggle::isOn(bool value) {
    if (value == isOn_) {
        return;
    }
    isOn_ = value;
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        GuardedCall("Toggle changed", [&] { handlers_[i](value); });
    }
}

void Toggle::AddChangedHandler(std::function<void(bool)> handler) {
    handlers_.push_back(std::move(handler));
}

bool Toggle::OnPointerClick() {
    if (!IsInteractable()) {
        return false;
    }
    isOn(!isOn_);
    return true;
}

}  // namespace engine
