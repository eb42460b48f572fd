#pragma once

namespace engine {

class VirtualCamera;

// The default shot of the board: straight down from high above, orthographic, so
// objects raised above the board (up to 50 units) still show over the point
// beneath them. It frames the board (z from -4.6 to 4.6 inside its end walls, x
// within 4.5 x the screen aspect) with its walls, and a band above it for the
// head-up display, so no piece or pop of the board is ever drawn under the display.
// A screen narrower than the frame sees the whole frame's width and more above.
class BoardShot {
  public:
    static constexpr float kHeight = 100.0F;
    // The frame's bottom edge, just below the near end wall.
    static constexpr float kBottom = -4.72F;
    // The share of the screen's height above the board that the display takes.
    static constexpr float kDisplayShare = 0.13F;
    // From the bottom edge over the board and its far wall (up to z = 4.72) and the display's band.
    static constexpr float kOrthographicSize = (4.72F - kBottom) / (2.0F * (1.0F - kDisplayShare));
    static constexpr float kCentreZ = kBottom + kOrthographicSize;
    // Half the width always in view: the board of a 9:16 screen and its side walls.
    static constexpr float kHalfWidth = 4.5F * 9.0F / 16.0F + 0.2F;
    static constexpr float kFrameAspect = kHalfWidth / kOrthographicSize;

    // Poses the camera's object and sets its lens to the shot.
    static void Apply(VirtualCamera& camera);
};

}  // namespace engine
