#include "engine/backends/web/WebBackend.h"

#include <algorithm>
#include <cmath>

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

Status WebBackend::Open(const char* canvas, std::unique_ptr<WebBackend>& out) {
    std::unique_ptr<WebBackend> backend(new WebBackend(canvas));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.antialias = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.alpha = EM_FALSE;
    // Screenshots and pixel tests read the canvas after the frame.
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas, &attributes);
    if (context <= 0) {
        return Status::Error("this browser offers no WebGL 2, which the game needs to draw");
    }
    backend->context_ = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    backend->UpdateScreen();
    out = std::move(backend);
    return Status::Ok();
}

WebBackend::WebBackend(const char* canvas) : canvas_(canvas), pointer_(canvas) {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    lastFrame_ = emscripten_performance_now();
}

WebBackend::~WebBackend() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (context_ > 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

void WebBackend::VisibilityChanged(bool hidden) {
    if (hidden) {
        pending_.focusLost = true;
    } else {
        pending_.focusGained = true;
    }
}

IBackend::Events WebBackend::PollEvents(Input& input) {
    UpdateScreen();
    pointer_.Deliver(input);
    const Events events = pending_;
    pending_ = {};
    return events;
}

float WebBackend::WaitForNextFrame(int) {
    const double now = emscripten_performance_now();
    const auto seconds = static_cast<float>((now - lastFrame_) / 1000.0);
    lastFrame_ = now;
    return std::clamp(seconds, 0.0F, kLongestFrameSeconds);
}

void WebBackend::UpdateScreen() {
    double css_width = 0.0;
    double css_height = 0.0;
    emscripten_get_element_css_size(canvas_, &css_width, &css_height);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(css_width * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(css_height * ratio)));
    int current_width = 0;
    int current_height = 0;
    emscripten_get_canvas_element_size(canvas_, &current_width, &current_height);
    if (current_width != width || current_height != height) {
        emscripten_set_canvas_element_size(canvas_, width, height);
    }
    screen_.Resize(width, height, static_cast<float>(ratio * kCssPixelsPerInch));
    pointer_.Resize({static_cast<float>(css_width), static_cast<float>(css_height)},
                    {static_cast<float>(width), static_cast<float>(height)});
}

}  // namespace engine
