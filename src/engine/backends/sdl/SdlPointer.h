#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {

class Input;

// Mouse and touch as one primary pointer. SDL also reports each touch as a
// mouse event (and can report the mouse as a touch); those copies are
// dropped, so a tap counts once. The first finger down drives the pointer
// until it lifts; other fingers are ignored. A mouse click into a window that
// is not focused only focuses it: that press and its release do not reach the game.
class SdlPointer {
  public:
    // Window size in points and drawable size in pixels; positions handed to
    // Input are drawable pixels, origin bottom-left, y up.
    void Resize(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);

    // Feeds `input` from a pointer event; answers whether the event was one.
    bool Handle(const SDL_Event& event, Input& input);
    // Called before each batch of events is handled.
    void BeginEvents() { focusedInBatch_ = false; }
    // The window gained or lost the keyboard focus.
    void FocusChanged(bool focused);

  private:
    glm::vec2 FromWindow(float x, float y) const;

    glm::vec2 window_{1.0f, 1.0f};
    glm::vec2 drawable_{1.0f, 1.0f};
    std::optional<std::int64_t> finger_;
    bool focused_ = true;
    // Desktops report the focusing click just before or just after the focus itself.
    bool focusedInBatch_ = false;
    bool swallowingClick_ = false;
};

}  // namespace engine
