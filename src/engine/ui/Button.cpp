#include "engine/ui/Button.h"

#include "engine/time/detail/GuardedCall.h"

namespace engine {

void Button::AddClickHandler(std::function<void()> handler) {
    handlers_.push_back(std::move(handler));
}

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    // Index loop: a handler may add another handler.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        GuardedCall("Button click", [&] { handlers_[i](); });
    }
    return true;
}

}  // namespace engine
