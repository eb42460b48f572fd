/*
 * Turns the page's mouse and touch events into one queue of presses, moves and releases in
 * drawable pixels. The browser's callbacks land in OnMouse or OnTouch; mouse events go straight to
 * Press, Move and Release, while touches first pass a filter that lets a single finger through.
 * Positions are converted as they are queued, with the sizes last given to Resize, and Deliver
 * replays and empties the queue. Mouse and touch share down_, so a press by one is ignored while
 * the other holds the pointer.
 */
#include "engine/backends/web/WebPointer.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <glm/common.hpp>

#include "engine/input/Input.h"

namespace engine {

namespace {

// The canvas's top-left corner in the viewport, in CSS pixels; it moves as the page lays it out.
EM_JS(void, pc_canvas_corner, (const char* selector, float* corner), {
    const rect = document.querySelector(UTF8ToString(selector)).getBoundingClientRect();
    HEAPF32[corner >> 2] = rect.left;
    HEAPF32[(corner >> 2) + 1] = rect.top;
});

// Moves and releases are followed on the whole page, whose own target coordinates count
// from the page's corner: every mouse position is measured from the canvas's instead.
glm::vec2 MousePosition(const char* canvas, const EmscriptenMouseEvent& event) {
    glm::vec2 corner{0.0F};
    // The script writes two floats in a row from this address: left into x, top into y.
    pc_canvas_corner(canvas, &corner.x);
    return glm::vec2(static_cast<float>(event.clientX), static_cast<float>(event.clientY)) - corner;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto& pointer = *static_cast<WebPointer*>(user);
    // Only button 0 presses or releases. Moves skip the test, as their button field does not tell
    // which button is held; Move checks down_ instead.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return EM_FALSE;
    }
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            pointer.Press(MousePosition(pointer.target(), *event));
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            pointer.Move(MousePosition(pointer.target(), *event));
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            pointer.Release(MousePosition(pointer.target(), *event));
            break;
        default:
            return EM_FALSE;
    }
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto& pointer = *static_cast<WebPointer*>(user);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also names fingers that merely rest on the screen; only the changed ones belong
        // to this event.
        if (!touch.isChanged) {
            continue;
        }
        // Already relative to the canvas, because the touch callbacks are registered on it, so no
        // corner is subtracted.
        const glm::vec2 position{static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            pointer.TouchStarted(touch.identifier, position);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            pointer.TouchMoved(touch.identifier, position);
        } else {
            // Touch end and touch cancel both come here, so a touch the system takes away still
            // releases the pointer.
            pointer.TouchEnded(touch.identifier, position);
        }
    }
    // Consumed: otherwise the browser follows each touch with mouse events of its own.
    return EM_TRUE;
}

}  // namespace

// Only the pointer to the selector text is kept, and it is read on mouse events and in the
// destructor, so the text must outlive this object.
WebPointer::WebPointer(const char* target) : target_(target) {
    pending_.reserve(64);
    emscripten_set_mousedown_callback(target_, this, EM_TRUE, OnMouse);
    // Moves and releases are followed on the whole page, so a drag that leaves
    // the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    // The canvas is enough here: a touch keeps reporting to the element it started on, even after
    // the finger leaves it.
    emscripten_set_touchstart_callback(target_, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target_, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target_, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target_, this, EM_TRUE, OnTouch);
}

// The callbacks carry `this`, so each is unregistered, on the target it was set on, before the
// object goes.
WebPointer::~WebPointer() {
    emscripten_set_mousedown_callback(target_, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(target_, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target_, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target_, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target_, nullptr, EM_TRUE, nullptr);
}

void WebPointer::Resize(glm::vec2 cssPixels, glm::vec2 drawablePixels) {
    // At least 1 each way, so ToDrawable never divides by zero.
    css_ = glm::max(cssPixels, glm::vec2(1.0F));
    drawable_ = glm::max(drawablePixels, glm::vec2(1.0F));
}

void WebPointer::Press(glm::vec2 css) {
    // A second press while down is dropped, so presses and releases alternate in the queue.
    if (!down_) {
        down_ = true;
        pending_.push_back({Kind::Press, ToDrawable(css)});
    }
}

void WebPointer::Move(glm::vec2 css) {
    if (down_) {
        pending_.push_back({Kind::Move, ToDrawable(css)});
    }
}

void WebPointer::Release(glm::vec2 css) {
    // The whole page reports releases, including those of presses that began outside the canvas;
    // these are dropped here.
    if (down_) {
        down_ = false;
        pending_.push_back({Kind::Release, ToDrawable(css)});
    }
}

void WebPointer::TouchStarted(long finger, glm::vec2 css) {
    // Checking down_ too keeps a finger from claiming a drag the mouse began, which its lifting
    // would then end.
    if (finger_ < 0 && !down_) {
        finger_ = finger;
        Press(css);
    }
}

void WebPointer::TouchMoved(long finger, glm::vec2 css) {
    if (finger == finger_) {
        Move(css);
    }
}

void WebPointer::TouchEnded(long finger, glm::vec2 css) {
    if (finger == finger_) {
        // A second finger still resting does not take over; the next touch to start does.
        finger_ = -1;
        Release(css);
    }
}

void WebPointer::Deliver(Input& input) {
    // A quick tap can leave its press and release in one batch; replaying both in order loses
    // neither.
    for (const Event& event : pending_) {
        switch (event.kind) {
            case Kind::Press:
                input.PointerPressed(event.position);
                break;
            case Kind::Move:
                input.PointerMoved(event.position);
                break;
            case Kind::Release:
                input.PointerReleased(event.position);
                break;
        }
    }
    pending_.clear();
}

glm::vec2 WebPointer::ToDrawable(glm::vec2 css) const {
    // With a canvas of 400x800 CSS pixels and 800x1600 drawable ones, (100, 200) becomes (200,
    // 1600 - 400) = (200, 1200). A drag outside the canvas gives values outside the drawable's
    // range.
    const glm::vec2 scale = drawable_ / css_;
    // Input counts from the bottom-left, y up; the page from the top-left.
    return {css.x * scale.x, drawable_.y - css.y * scale.y};
}

}  // namespace engine
