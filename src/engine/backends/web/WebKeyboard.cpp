#include "engine/backends/web/WebKeyboard.h"

#include <cstring>
#include <optional>

#include <emscripten/html5.h>

#include "engine/input/Input.h"

namespace engine {

namespace {

// By the key's meaning, as the browser names it.
std::optional<Key> KeyOf(const char* name) {
    if (std::strcmp(name, "Escape") == 0) {
        return Key::Escape;
    }
    if (std::strcmp(name, "Enter") == 0) {
        return Key::Return;
    }
    if (std::strcmp(name, " ") == 0) {
        return Key::Space;
    }
    return std::nullopt;
}

EM_BOOL OnKeyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* user) {
    const std::optional<Key> key = KeyOf(event->key);
    if (!key) {
        return EM_FALSE;
    }
    if (event->repeat == 0) {
        static_cast<WebKeyboard*>(user)->Pressed(*key);
    }
    // Taken, so that Space does not scroll the page or press a focused page control.
    return EM_TRUE;
}

}  // namespace

WebKeyboard::WebKeyboard() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnKeyDown);
}

WebKeyboard::~WebKeyboard() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
}

void WebKeyboard::Deliver(Input& input) {
    for (std::size_t key = 0; key < pending_.size(); ++key) {
        if (pending_.test(key)) {
            input.KeyPressed(static_cast<Key>(key));
        }
    }
    pending_.reset();
}

}  // namespace engine
