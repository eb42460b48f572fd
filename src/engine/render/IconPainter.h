#pragma once

namespace engine {

class FontAtlas;

// Paints the interface's icons into the atlas as distance fields, from shapes
// described here: no image files. Names are the sprite names of the game's
// upgrade buttons: "RangeIcon" (a target), "DamageIcon" (a star),
// "FireRateIcon" (a lightning bolt) and "IncomeIcon" (a coin).
class IconPainter {
  public:
    static constexpr int kCell = 112;

    static void PaintAll(FontAtlas& atlas);
};

}  // namespace engine
