#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/platform/Status.h"

namespace engine {

// The page's canvas with its WebGL 2 context and the GL renderer drawing into
// it. The canvas is kept at its CSS size times the device pixel ratio, so it
// is sharp on high-density screens.
class WebCanvas {
  public:
    // Makes the context on the canvas named by the CSS selector `selector`;
    // fails when the browser offers no WebGL 2.
    [[nodiscard]] static Status Open(const char* selector, std::unique_ptr<WebCanvas>& out);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Follows the page's layout: sizes the drawing buffer to the canvas's CSS
    // size times the pixel ratio. Call once per frame.
    void Fit();

    [[nodiscard]] const char* selector() const { return selector_; }
    [[nodiscard]] glm::vec2 cssSize() const { return css_; }
    [[nodiscard]] glm::ivec2 pixelSize() const { return pixels_; }
    [[nodiscard]] double pixelRatio() const { return ratio_; }
    [[nodiscard]] GlRenderer& renderer() { return *renderer_; }

  private:
    explicit WebCanvas(const char* selector) : selector_(selector) {}

    const char* selector_;
    int context_ = 0;
    std::unique_ptr<GlRenderer> renderer_;
    glm::vec2 css_{1.0F};
    glm::ivec2 pixels_{1};
    double ratio_ = 1.0;
};

}  // namespace engine
