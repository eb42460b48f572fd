#include "engine/backends/web/WebBackend.h"

#include <algorithm>

#include <emscripten/em_asm.h>
#include <emscripten/html5.h>

#include "engine/input/Input.h"

namespace engine {

namespace {

// A CSS inch is 96 CSS pixels on every device.
constexpr double kCssPixelsPerInch = 96.0;
// The longest frame the game is told of, so a tab coming back from the
// background does not run one huge step.
constexpr float kLongestFrameSeconds = 0.25F;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<WebBackend*>(user)->VisibilityChanged(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

WebBackend::WebBackend(WebCanvas& canvas) : canvas_(canvas), pointer_(canvas.selector()) {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    lastFrame_ = emscripten_performance_now();
    UpdateScreen();
}

WebBackend::~WebBackend() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void WebBackend::VisibilityChanged(bool hidden) {
    hidden_ = hidden;
    if (hidden) {
        pending_.focusLost = true;
    } else {
        pending_.focusGained = true;
    }
}

IBackend::Events WebBackend::PollEvents(Input& input) {
    UpdateScreen();
    pointer_.Deliver(input);
    keyboard_.Deliver(input);
    Events events = pending_;
    pending_ = {};
    // A page hidden and shown again between two frames (the browser runs none while it
    // is hidden) still pauses for a frame, so that a drag under way ends as a pause ends
    // it; the page comes back the next frame if it still shows.
    if (events.focusLost && events.focusGained) {
        events.focusGained = false;
        pending_.focusGained = !hidden_;
    }
    return events;
}

float WebBackend::WaitForNextFrame(int) {
    const double now = emscripten_performance_now();
    const auto seconds = static_cast<float>((now - lastFrame_) / 1000.0);
    lastFrame_ = now;
    return std::clamp(seconds, 0.0F, kLongestFrameSeconds);
}

void WebBackend::UpdateScreen() {
    canvas_.Fit();
    const glm::ivec2 pixels = canvas_.pixelSize();
    screen_.Resize(pixels.x, pixels.y, static_cast<float>(canvas_.pixelRatio() * kCssPixelsPerInch));
    // Read with the size: the player may change it while the page is open.
    screen_.reducedMotion(
        EM_ASM_INT({ return window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; }) != 0);
    pointer_.Resize(canvas_.cssSize(), glm::vec2(pixels));
}

}  // namespace engine
