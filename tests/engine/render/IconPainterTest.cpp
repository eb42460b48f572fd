// The icons painted in code: every sprite name the game shows has a shape of its
// own, neither an empty cell nor a filled square.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/detail/FontAtlas.h"
#include "engine/render/detail/IconPainter.h"

namespace engine {
namespace {

// Whether each texel of the icon's cell lies inside the shape.
std::vector<bool> Inside(const FontAtlas& atlas, const FontAtlas::Glyph& icon) {
    // uvMin is a fraction of the atlas, so multiplying by its size gives the cell's first texel.
    // Rounding keeps a float just under a whole number from landing one texel early.
    const auto x0 = static_cast<int>(std::lround(icon.uvMin.x * static_cast<float>(FontAtlas::kSize)));
    const auto y0 = static_cast<int>(std::lround(icon.uvMin.y * static_cast<float>(FontAtlas::kSize)));
    std::vector<bool> inside;
    for (int y = 0; y < IconPainter::kCell; ++y) {
        for (int x = 0; x < IconPainter::kCell; ++x) {
            // The atlas is stored row by row with one value per texel, hence y * kSize + x.
            const auto texel = atlas.pixels()[static_cast<std::size_t>(y0 + y) * FontAtlas::kSize +
                                              static_cast<std::size_t>(x0 + x)];
            inside.push_back(static_cast<float>(texel) >= FontAtlas::kEdgeValue);
        }
    }
    return inside;
}

TEST(IconPainterTest, EverySpriteNameHasAShapeOfItsOwn) {
    FontAtlas atlas;
    IconPainter::PaintAll(atlas);
    const std::array<std::string, 8> names{"RangeIcon",      "DamageIcon",    "FireRateIcon", "IncomeIcon",
                                           "MultiplierIcon", "BallCountIcon", "PopSizeIcon",  "PopTimeIcon"};
    std::vector<std::vector<bool>> shapes;
    for (const std::string& name : names) {
        const FontAtlas::Glyph* icon = atlas.Icon(name);
        // Stops the test on a missing icon, which also keeps shapes and names at matching indices
        // for the comparison below.
        ASSERT_NE(icon, nullptr) << name;
        const std::vector<bool> inside = Inside(atlas, *icon);
        const auto filled = static_cast<double>(std::count(inside.begin(), inside.end(), true)) /
                            static_cast<double>(inside.size());
        // The share of the cell that is filled must lie between 8% and 80%, which rules out both a
        // blank and a solid cell.
        EXPECT_GT(filled, 0.08) << name;
        EXPECT_LT(filled, 0.8) << name;
        // Compares with the earlier shapes only, so each of the 28 pairs among eight names is
        // checked once.
        for (std::size_t other = 0; other < shapes.size(); ++other) {
            std::size_t differing = 0;
            for (std::size_t i = 0; i < inside.size(); ++i) {
                differing += inside[i] != shapes[other][i] ? 1 : 0;
            }
            // More than a tenth of the texels must differ, so a few stray edge texels do not make
            // two icons distinct.
            EXPECT_GT(differing, inside.size() / 10) << name << " against " << names[other];
        }
        shapes.push_back(inside);
    }
    EXPECT_EQ(atlas.Icon("NoSuchIcon"), nullptr);
}

}  // namespace
}  // namespace engine
