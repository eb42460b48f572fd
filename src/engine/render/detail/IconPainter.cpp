#include "engine/render/detail/IconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <span>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/render/detail/FontAtlas.h"

namespace engine {

namespace {

// Shapes live in [-1, 1] squared, y up; distances are negative inside.
using Shape = std::function<float(glm::vec2)>;

constexpr int kMargin = 8;

float Circle(glm::vec2 p, float radius) {
    return glm::length(p) - radius;
}

// Exact distance to a closed polygon, convex or not.
float Polygon(glm::vec2 p, std::span<const glm::vec2> corners) {
    float nearest = glm::dot(p - corners[0], p - corners[0]);
    float sign = 1.0F;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i, ++i) {
        const glm::vec2 edge = corners[j] - corners[i];
        const glm::vec2 w = p - corners[i];
        const glm::vec2 b = w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0F, 1.0F);
        nearest = std::min(nearest, glm::dot(b, b));
        const bool above = p.y >= corners[i].y;
        const bool below = p.y < corners[j].y;
        const bool left = edge.x * w.y > edge.y * w.x;
        if ((above && below && left) || (!above && !below && !left)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(nearest);
}

float Target(glm::vec2 p) {
    const float ring = std::abs(Circle(p, 0.72F)) - 0.12F;
    return std::min(ring, Circle(p, 0.26F));
}

float Star(glm::vec2 p) {
    std::array<glm::vec2, 10> corners{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float angle = std::numbers::pi_v<float> * (0.5F + static_cast<float>(i) / 5.0F);
        const float radius = i % 2 == 0 ? 0.95F : 0.42F;
        corners[i] = radius * glm::vec2(std::cos(angle), std::sin(angle));
    }
    return Polygon(p - glm::vec2(0.0F, -0.06F), corners);
}

float Bolt(glm::vec2 p) {
    static constexpr std::array<glm::vec2, 7> corners{{
        {0.22F, 0.95F},
        {-0.55F, -0.08F},
        {-0.02F, -0.08F},
        {-0.25F, -0.95F},
        {0.58F, 0.18F},
        {0.05F, 0.18F},
        {0.38F, 0.95F},
    }};
    return Polygon(p, corners);
}

float Coin(glm::vec2 p) {
    const float disc = Circle(p, 0.9F);
    const float groove = std::abs(Circle(p, 0.66F)) - 0.06F;
    const std::array<glm::vec2, 4> bar{{{-0.14F, -0.42F}, {0.14F, -0.42F}, {0.14F, 0.42F}, {-0.14F, 0.42F}}};
    return std::max(std::max(disc, -groove), -Polygon(p, bar));
}

// A line of this half width along the points, with round ends and joints.
float Stroke(glm::vec2 p, std::span<const glm::vec2> points, float half_width) {
    float nearest = 1e9F;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 edge = points[i] - points[i - 1];
        const glm::vec2 w = p - points[i - 1];
        const float t = std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0F, 1.0F);
        nearest = std::min(nearest, glm::length(w - edge * t));
    }
    return nearest - half_width;
}

// A badge with "x2" cut out of it: the multiplier.
float TimesTwo(glm::vec2 p) {
    constexpr float kLine = 0.085F;
    const float badge = Circle(p, 0.95F);
    const std::array<glm::vec2, 2> cross_a{{{-0.62F, 0.2F}, {-0.2F, -0.3F}}};
    const std::array<glm::vec2, 2> cross_b{{{-0.62F, -0.3F}, {-0.2F, 0.2F}}};
    // The two: an arc over a slant down to a flat foot.
    std::array<glm::vec2, 9> two{};
    for (std::size_t i = 0; i < 6; ++i) {
        const float angle = std::numbers::pi_v<float> * (1.0F - static_cast<float>(i) / 5.0F * 1.2F);
        two[i] = glm::vec2(0.33F, 0.22F) + 0.22F * glm::vec2(std::cos(angle), std::sin(angle));
    }
    two[6] = {0.12F, -0.4F};
    two[7] = {0.58F, -0.4F};
    two[8] = {0.58F, -0.4F};
    const float marks =
        std::min({Stroke(p, cross_a, kLine), Stroke(p, cross_b, kLine), Stroke(p, two, kLine)});
    return std::max(badge, -marks);
}

// Three balls, one resting on two: the number of balls.
float Balls(glm::vec2 p) {
    return std::min({Circle(p - glm::vec2(-0.45F, -0.42F), 0.42F),
                     Circle(p - glm::vec2(0.45F, -0.42F), 0.42F), Circle(p - glm::vec2(0.0F, 0.36F), 0.42F)});
}

// A disc inside the broken ring it grows to: the size of the pops.
float Growing(glm::vec2 p) {
    const float ring = std::abs(Circle(p, 0.82F)) - 0.09F;
    // Gaps on the diagonals, so the ring reads as an outline to reach.
    const glm::vec2 folded = glm::abs(p);
    const float gaps = std::abs(folded.x - folded.y) / std::numbers::sqrt2_v<float> - 0.16F;
    return std::min(Circle(p, 0.46F), std::max(ring, -gaps));
}

// A clock face with its two hands: the life of the pops.
float Clock(glm::vec2 p) {
    const float rim = std::abs(Circle(p, 0.8F)) - 0.12F;
    const std::array<glm::vec2, 3> hands{{{0.0F, 0.5F}, {0.0F, 0.0F}, {0.36F, -0.2F}}};
    return std::min({rim, Stroke(p, hands, 0.09F), Circle(p, 0.14F)});
}

float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half_size, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - half_size + radius;
    return glm::length(glm::max(q, 0.0F)) + std::min(std::max(q.x, q.y), 0.0F) - radius;
}

// A pointing hand, the index finger up with its tip at (-0.12, 0.88): the curled
// fingers beside it, the thumb across the palm's other side and a cuff below.
float HandOutline(glm::vec2 p) {
    const std::array<glm::vec2, 2> index{{{-0.12F, 0.76F}, {-0.12F, -0.1F}}};
    const std::array<glm::vec2, 2> thumb{{{-0.2F, -0.42F}, {-0.46F, -0.1F}}};
    return std::min({Stroke(p, index, 0.15F), Circle(p - glm::vec2(0.13F, 0.0F), 0.15F),
                     Circle(p - glm::vec2(0.35F, -0.04F), 0.145F), Circle(p - glm::vec2(0.55F, -0.1F), 0.13F),
                     RoundedBox(p, {0.2F, -0.36F}, {0.36F, 0.31F}, 0.17F), Stroke(p, thumb, 0.13F),
                     RoundedBox(p, {0.2F, -0.82F}, {0.31F, 0.12F}, 0.05F)});
}

// The hand with the gaps between its curled fingers and above its cuff cut in: drawn
// over HandRim, the rim shows through them.
float Hand(glm::vec2 p) {
    const std::array<glm::vec2, 2> first_gap{{{0.24F, 0.06F}, {0.24F, -0.12F}}};
    const std::array<glm::vec2, 2> second_gap{{{0.45F, 0.0F}, {0.45F, -0.16F}}};
    const std::array<glm::vec2, 2> cuff_edge{{{-0.1F, -0.69F}, {0.5F, -0.69F}}};
    const float gaps =
        std::min({Stroke(p, first_gap, 0.025F), Stroke(p, second_gap, 0.025F), Stroke(p, cuff_edge, 0.03F)});
    return std::max(HandOutline(p), -gaps);
}

// The hand grown all round: a rim that reads over any colour behind it.
float HandRim(glm::vec2 p) {
    return HandOutline(p) - 0.08F;
}

void Paint(FontAtlas& atlas, const char* name, const Shape& shape) {
    glm::ivec2 corner{0};
    if (!atlas.Reserve(IconPainter::kCell, IconPainter::kCell, corner)) {
        return;
    }
    const float half = static_cast<float>(IconPainter::kCell - 2 * kMargin) * 0.5F;
    for (int y = 0; y < IconPainter::kCell; ++y) {
        for (int x = 0; x < IconPainter::kCell; ++x) {
            // Texel centres, rows from the top.
            const glm::vec2 p((static_cast<float>(x) + 0.5F - IconPainter::kCell * 0.5F) / half,
                              (IconPainter::kCell * 0.5F - static_cast<float>(y) - 0.5F) / half);
            const float inside_pixels = -shape(p) * half;
            const float value = FontAtlas::kEdgeValue + inside_pixels * FontAtlas::kDistanceScale;
            atlas.texel(corner.x + x, corner.y + y) =
                static_cast<std::uint8_t>(std::clamp(value, 0.0F, 255.0F));
        }
    }
    const float texel = 1.0F / static_cast<float>(FontAtlas::kSize);
    FontAtlas::Glyph glyph;
    glyph.uvMin = glm::vec2(corner) * texel;
    glyph.uvMax = glm::vec2(corner + glm::ivec2(IconPainter::kCell)) * texel;
    // Icons fill their rectangle: the drawn part is the cell without its margin.
    const float margin = static_cast<float>(kMargin) / static_cast<float>(IconPainter::kCell);
    glyph.offset = glm::vec2(-margin, 1.0F + margin);
    glyph.size = glm::vec2(1.0F + 2.0F * margin);
    glyph.advance = 1.0F;
    atlas.AddIcon(name, glyph);
}

}  // namespace

void IconPainter::PaintAll(FontAtlas& atlas) {
    Paint(atlas, "RangeIcon", Target);
    Paint(atlas, "DamageIcon", Star);
    Paint(atlas, "FireRateIcon", Bolt);
    Paint(atlas, "IncomeIcon", Coin);
    Paint(atlas, "MultiplierIcon", TimesTwo);
    Paint(atlas, "BallCountIcon", Balls);
    Paint(atlas, "PopSizeIcon", Growing);
    Paint(atlas, "PopTimeIcon", Clock);
    Paint(atlas, "HandIcon", Hand);
    Paint(atlas, "HandRimIcon", HandRim);
}

}  // namespace engine
