#include "engine/backends/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten/html5.h>

namespace engine {

Status WebCanvas::Open(const char* selector, std::unique_ptr<WebCanvas>& out) {
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The window draws without multisampling, and so does the page: the same
    // picture, at a quarter of the samples a software WebGL would otherwise shade.
    attributes.antialias = EM_FALSE;
    attributes.depth = EM_TRUE;
    // The outlines on the ground darken each pixel once, counted in the stencil.
    attributes.stencil = EM_TRUE;
    attributes.alpha = EM_FALSE;
    // Screenshots and pixel tests read the canvas after the frame.
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector, &attributes);
    if (context <= 0) {
        return Status::Error("this browser offers no WebGL 2, which the game needs to draw");
    }
    canvas->context_ = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    if (Status drawing = GlRenderer::Create(canvas->renderer_); !drawing.ok()) {
        return drawing;
    }
    canvas->Fit();
    out = std::move(canvas);
    return Status::Ok();
}

WebCanvas::~WebCanvas() {
    // The renderer goes while its context still exists; member destruction would come only after
    // the context was gone.
    renderer_.reset();
    if (context_ > 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

void WebCanvas::Fit() {
    double css_width = 0.0;
    double css_height = 0.0;
    emscripten_get_element_css_size(selector_, &css_width, &css_height);
    ratio_ = emscripten_get_device_pixel_ratio();
    css_ = {static_cast<float>(std::max(css_width, 1.0)), static_cast<float>(std::max(css_height, 1.0))};
    // Rounded to whole pixels: 411 CSS pixels at a ratio of 2.625 are 1078.875, so 1079. A
    // collapsed canvas still gets 1x1.
    const glm::ivec2 pixels{std::max(1, static_cast<int>(std::lround(css_width * ratio_))),
                            std::max(1, static_cast<int>(std::lround(css_height * ratio_)))};
    // Setting a canvas's size clears it even when the size is the same, so it is done only on a
    // change.
    if (pixels != pixels_) {
        emscripten_set_canvas_element_size(selector_, pixels.x, pixels.y);
        pixels_ = pixels;
    }
    if (renderer_) {
        renderer_->windowSize(pixels_);
    }
}

}  // namespace engine
