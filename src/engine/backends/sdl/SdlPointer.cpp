/*
 * Turns SDL's mouse and touch events into presses, moves and releases on Input, in drawable
 * pixels. Resize supplies the sizes for the conversion, and finger_ remembers which touch drives
 * the pointer. To tell a focusing click from a real one, BeginEvents must run before each batch
 * and FocusChanged must be told of focus events in their order among the clicks.
 */
#include "engine/backends/sdl/SdlPointer.h"

#include <SDL.h>

#include <glm/common.hpp>

#include "engine/input/Input.h"

namespace engine {

void SdlPointer::Resize(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    // At least 1 on each axis, so FromWindow never divides by zero.
    window_ = glm::max(glm::vec2(windowPoints), glm::vec2(1.0f));
    drawable_ = glm::max(glm::vec2(drawablePixels), glm::vec2(1.0f));
}

// Scales, then flips y. With a 400x300 window and an 800x600 drawable, (100, 50) becomes (200,
// 100) and then (200, 500).
glm::vec2 SdlPointer::FromWindow(float x, float y) const {
    const glm::vec2 pixels = glm::vec2(x, y) * drawable_ / window_;
    return {pixels.x, drawable_.y - pixels.y};
}

void SdlPointer::FocusChanged(bool focused) {
    focused_ = focused;
    focusedInBatch_ = focused;
}

bool SdlPointer::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Dropped events still answer true: they were pointer events, merely not ones for the
            // game.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return true;
            }
            // Covers both orders: the press comes before the focus (focused_ is still false) or
            // after it in the same batch (focusedInBatch_ is true).
            if (event.type == SDL_MOUSEBUTTONDOWN && (!focused_ || focusedInBatch_)) {
                swallowingClick_ = true;
                return true;
            }
            // The release of a swallowed press goes too, or Input would see a release with no
            // press before it.
            if (event.type == SDL_MOUSEBUTTONUP && swallowingClick_) {
                swallowingClick_ = false;
                return true;
            }
            const glm::vec2 at =
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.PointerPressed(at);
            } else {
                input.PointerReleased(at);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.PointerMoved(
                    FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return true;
            }
            // Finger positions are fractions of the window, y down.
            const glm::vec2 at{event.tfinger.x * drawable_.x, (1.0f - event.tfinger.y) * drawable_.y};
            if (event.type == SDL_FINGERDOWN) {
                // A second finger leaves finger_ alone, and its later moves and lift fail the
                // comparison below. An empty finger_ equals no id, so stray moves are dropped as
                // well.
                if (!finger_) {
                    finger_ = event.tfinger.fingerId;
                    input.PointerPressed(at);
                }
            } else if (finger_ == event.tfinger.fingerId) {
                if (event.type == SDL_FINGERUP) {
                    finger_.reset();
                    input.PointerReleased(at);
                } else {
                    input.PointerMoved(at);
                }
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
