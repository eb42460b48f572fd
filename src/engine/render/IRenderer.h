#pragma once

#include "engine/platform/Status.h"
#include "engine/render/RgbaImage.h"

namespace engine {

struct DrawList;

// What draws a frame: the GPU side of the platform. Game code never sees it;
// the frame runner hands it the draw list the engine built.
class IRenderer {
  public:
    virtual ~IRenderer() = default;

    // Draws the frame into the window, fitted to its drawable size.
    virtual void Draw(const DrawList& frame) = 0;
    // Draws the frame off screen at this size and reads it back.
    [[nodiscard]] virtual Status DrawToImage(const DrawList& frame, int width, int height,
                                             RgbaImage& out) = 0;
    // Reads back what the last Draw put in the window.
    [[nodiscard]] virtual Status ReadDrawnFrame(RgbaImage& out) = 0;
    // Draw calls the last frame took.
    [[nodiscard]] virtual int drawCalls() const = 0;
};

}  // namespace engine
