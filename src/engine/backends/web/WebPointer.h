#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Input;

// Mouse and touch of the page's canvas as one primary pointer. The browser's
// callbacks arrive between frames and are kept until the next frame takes
// them. The first finger down drives the pointer until it lifts; touches are
// consumed, so the browser adds no mouse events of its own for them.
class WebPointer {
  public:
    // Registers the callbacks on the canvas named by `target` (a CSS selector).
    explicit WebPointer(const char* target);
    ~WebPointer();
    WebPointer(const WebPointer&) = delete;
    WebPointer& operator=(const WebPointer&) = delete;

    // The CSS selector of the canvas.
    [[nodiscard]] const char* target() const { return target_; }
    // Canvas size in CSS pixels and in drawable pixels.
    void Resize(glm::vec2 cssPixels, glm::vec2 drawablePixels);

    // Hands what arrived since the last call to `input`, in arrival order.
    void Deliver(Input& input);

    // Browser callbacks: positions in CSS pixels from the canvas's top-left.
    void Press(glm::vec2 css);
    void Move(glm::vec2 css);
    void Release(glm::vec2 css);
    // A finger's change; only the finger that drives the pointer counts.
    void TouchStarted(long finger, glm::vec2 css);
    void TouchMoved(long finger, glm::vec2 css);
    void TouchEnded(long finger, glm::vec2 css);

  private:
    enum class Kind { Press, Move, Release };
    struct Event {
        Kind kind;
        glm::vec2 position;
    };

    glm::vec2 ToDrawable(glm::vec2 css) const;

    const char* target_;
    glm::vec2 css_{1.0F, 1.0F};
    glm::vec2 drawable_{1.0F, 1.0F};
    bool down_ = false;
    long finger_ = -1;  // the finger that drives the pointer, or -1 while none is down
    // Cleared, not freed, once delivered: no allocation once warm.
    std::vector<Event> pending_;
};

}  // namespace engine
