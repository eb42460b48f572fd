#pragma once

#include <bitset>

#include "engine/input/Key.h"

namespace engine {

class Input;

// The page's keyboard: Escape, Enter and Space, the keys a player of the page
// uses (pause and close, press the open panel's main control). Presses arrive
// between frames and wait for the next frame; held keys do not repeat.
class WebKeyboard {
  public:
    // Listens on the whole page, so the keys work whatever holds the focus.
    WebKeyboard();
    ~WebKeyboard();
    WebKeyboard(const WebKeyboard&) = delete;
    WebKeyboard& operator=(const WebKeyboard&) = delete;

    // Hands the keys pressed since the last call to `input`.
    void Deliver(Input& input);

    // The browser's callback: a key went down.
    void Pressed(Key key) { pending_.set(static_cast<std::size_t>(key)); }

  private:
    std::bitset<kKeyCount> pending_;
};

}  // namespace engine
