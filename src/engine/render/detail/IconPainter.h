#pragma once

namespace engine {

class FontAtlas;

// Paints the interface's icons into the atlas as distance fields, from shapes
// described here: no image files. Names are the sprite names the game's
// configuration and menu use: "RangeIcon" (a target), "DamageIcon" (a star),
// "FireRateIcon" (a lightning bolt), "IncomeIcon" (a coin), and for the four
// upgrades "MultiplierIcon" (an "x2" badge), "BallCountIcon" (three balls),
// "PopSizeIcon" (a disc in the ring it grows to) and "PopTimeIcon" (a clock); and the
// tutorial's pointing hand, "HandIcon" over its rim "HandRimIcon" in the same rectangle,
// the fingertip at (0.44, 0.94) of the rectangle from its bottom left.
class IconPainter {
  public:
    static constexpr int kCell = 112;

    static void PaintAll(FontAtlas& atlas);
};

}  // namespace engine
