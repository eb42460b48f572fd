/*
 * Lays out text in two passes over shared scratch vectors. The public calls first flatten their
 * input into characters_, one coloured code per byte, and Emit then has BreakLines cut that into
 * index ranges in lines_ before it writes quads. Both vectors are overwritten by the next call, so
 * calls on one object must not overlap, while the output vector is only appended to.
 */
#include "engine/render/detail/TextLayout.h"

#include "engine/render/detail/FontAtlas.h"

namespace engine {

namespace {

constexpr float kLineSpacing = 1.1F;
// Half the height of a capital or a digit, in lines: what centring centres.
constexpr float kHalfCapHeight = 0.31F;
constexpr float kDescent = 0.2F;

// Relies on the alignments being numbered row by row from the top, left to right: value 5 gives
// column 2 (right) and row 1 (middle).
int Column(TextAlignment alignment) {
    return static_cast<int>(alignment) % 3;
}

int Row(TextAlignment alignment) {
    return static_cast<int>(alignment) / 3;
}

}  // namespace

// A code the atlas lacks measures zero, matching Emit, which skips it without moving the pen.
float TextLayout::Advance(char32_t code) const {
    const FontAtlas::Glyph* glyph = atlas_.Find(code);
    return glyph == nullptr ? 0.0F : glyph->advance;
}

float TextLayout::Width(std::string_view text) const {
    float width = 0.0F;
    // The cast keeps bytes above 127 from turning into huge codes where char is signed.
    for (const char c : text) {
        width += Advance(static_cast<unsigned char>(c));
    }
    return width;
}

void TextLayout::FlattenRun(std::string_view text, glm::vec4 color) {
    for (const char c : text) {
        characters_.push_back({static_cast<unsigned char>(c), color});
    }
}

void TextLayout::Flatten(std::span<const TextRun> runs, glm::vec4 base) {
    characters_.clear();
    for (const TextRun& run : runs) {
        // The text's alpha fades every run with it.
        FlattenRun(run.text, run.color ? glm::vec4(glm::vec3(*run.color), run.color->a * base.a) : base);
    }
}

void TextLayout::AppendPlain(std::string_view text, const Style& style, const Rect& box,
                             const Placement& place, std::vector<SpriteVertex>& out) {
    characters_.clear();
    FlattenRun(text, style.color);
    Emit(style, box, place, out);
}

// Greedy breaking; a limit of 0 turns wrapping off and leaves only newlines.
void TextLayout::BreakLines(float size, float width_limit) {
    lines_.clear();
    std::size_t begin = 0;
    // The <= gives empty text one empty line, and adds another after a trailing newline.
    while (begin <= characters_.size()) {
        float width = 0.0F;
        std::size_t end = begin;
        std::size_t last_space = begin;
        float width_at_space = 0.0F;
        bool wrapped = false;
        for (; end < characters_.size() && characters_[end].code != U'\n'; ++end) {
            const float advance = Advance(characters_[end].code) * size;
            if (characters_[end].code == U' ') {
                last_space = end;
                width_at_space = width;
            }
            // Requiring a space past the line's start lets an overlong word overflow instead of
            // looping forever. With advances of 1 and a limit of 5, "ab cd ef" breaks at the
            // second space, giving "ab cd" and "ef".
            if (width_limit > 0.0F && width + advance > width_limit && last_space > begin) {
                wrapped = true;
                break;
            }
            width += advance;
        }
        if (wrapped) {
            // The breaking space belongs to neither line and is left out of the width, so it
            // cannot shift centred or right-aligned text.
            lines_.push_back({begin, last_space, width_at_space});
            begin = last_space + 1;
            continue;
        }
        lines_.push_back({begin, end, width});
        begin = end + 1;
    }
}

void TextLayout::Append(std::span<const TextRun> runs, const Style& style, const Rect& box,
                        const Placement& place, std::vector<SpriteVertex>& out) {
    Flatten(runs, style.color);
    Emit(style, box, place, out);
}

void TextLayout::Emit(const Style& style, const Rect& box, const Placement& place,
                      std::vector<SpriteVertex>& out) {
    BreakLines(style.size, style.wrap ? box.size().x : 0.0F);
    const float line_height = style.size * kLineSpacing;
    const auto line_count = static_cast<float>(lines_.size());
    float baseline = 0.0F;
    switch (Row(style.alignment)) {
        case 0:
            baseline = box.max.y - atlas_.ascent() * style.size;
            break;
        case 1:
            // Spreads the baselines evenly about the centre: at size 10, three lines start 11 -
            // 3.1 = 7.9 above it.
            baseline =
                box.center().y + (line_count - 1.0F) * line_height * 0.5F - kHalfCapHeight * style.size;
            break;
        default:
            // Raises the first baseline so that the last one lands just above the bottom edge.
            baseline = box.min.y + kDescent * style.size + (line_count - 1.0F) * line_height;
            break;
    }
    const glm::vec4 shape(0.0F, style.outline, 0.0F, 0.0F);
    for (const Line& line : lines_) {
        float pen = box.min.x;
        if (Column(style.alignment) == 1) {
            pen = box.center().x - line.width * 0.5F;
        } else if (Column(style.alignment) == 2) {
            pen = box.max.x - line.width;
        }
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const FontAtlas::Glyph* glyph = atlas_.Find(characters_[i].code);
            if (glyph == nullptr) {
                continue;
            }
            // Glyphs with no width emit no quad but still advance the pen.
            if (glyph->size.x > 0.0F) {
                const float left = pen + glyph->offset.x * style.size;
                const float top = baseline + glyph->offset.y * style.size;
                const float right = left + glyph->size.x * style.size;
                const float bottom = top - glyph->size.y * style.size;
                const auto corner = [&](float x, float y, float u, float v) {
                    out.push_back(
                        {place.origin + place.right * x + place.up * y, {u, v}, characters_[i].color, shape});
                };
                // Both triangles wind counter-clockwise in the layout plane; v grows downwards
                // while y grows upwards, so the bottom takes uvMax.y.
                corner(left, bottom, glyph->uvMin.x, glyph->uvMax.y);
                corner(right, bottom, glyph->uvMax.x, glyph->uvMax.y);
                corner(right, top, glyph->uvMax.x, glyph->uvMin.y);
                corner(left, bottom, glyph->uvMin.x, glyph->uvMax.y);
                corner(right, top, glyph->uvMax.x, glyph->uvMin.y);
                corner(left, top, glyph->uvMin.x, glyph->uvMin.y);
            }
            pen += glyph->advance * style.size;
        }
        baseline -= line_height;
    }
}

}  // namespace engine
