#pragma once

namespace engine {

class VirtualCamera;

// The default shot of the board: straight down from high above, orthographic, so
// the board (z from -4.6 to 4.6, x within 4.5 x the screen aspect) fills a portrait
// screen of any aspect, and objects raised above the board (up to 50 units) still
// show over the point beneath them.
class BoardShot {
  public:
    static constexpr float kHeight = 100.0F;
    static constexpr float kOrthographicSize = 4.6F;

    // Poses the camera's object and sets its lens to the shot.
    static void Apply(VirtualCamera& camera);
};

}  // namespace engine
