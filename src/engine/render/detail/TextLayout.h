#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRun.h"

namespace engine {

class FontAtlas;

// The one way text becomes quads, for the interface and for text in the scene:
// colour runs, line breaks and word wrap inside a box, the nine alignments.
// Layout happens in a plane (x right, y up, units of the box) that `Placement`
// maps into the output space.
class TextLayout {
  public:
    struct Style {
        float size = 48.0F;  // line height in box units
        glm::vec4 color{1.0F};
        float outline = 0.0F;  // outline width in distance-field units, 0 for none
        TextAlignment alignment = TextAlignment::MiddleCenter;
        bool wrap = true;
    };
    struct Placement {
        glm::vec3 origin{0.0F};
        glm::vec3 right{1.0F, 0.0F, 0.0F};
        glm::vec3 up{0.0F, 1.0F, 0.0F};
    };

    explicit TextLayout(const FontAtlas& atlas) : atlas_(atlas) {}

    // Appends two triangles per visible glyph of the runs to `out`.
    void Append(std::span<const TextRun> runs, const Style& style, const Rect& box, const Placement& place,
                std::vector<SpriteVertex>& out);
    // The same for one string in the style's colour.
    void AppendPlain(std::string_view text, const Style& style, const Rect& box, const Placement& place,
                     std::vector<SpriteVertex>& out);
    // The width of one line of text at size 1.
    [[nodiscard]] float Width(std::string_view text) const;

  private:
    struct Character {
        char32_t code;
        glm::vec4 color;
    };
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;
    };

    void Flatten(std::span<const TextRun> runs, glm::vec4 base);
    void FlattenRun(std::string_view text, glm::vec4 color);
    void Emit(const Style& style, const Rect& box, const Placement& place, std::vector<SpriteVertex>& out);
    void BreakLines(float size, float width_limit);
    [[nodiscard]] float Advance(char32_t code) const;

    const FontAtlas& atlas_;
    // Kept between calls: laying out allocates nothing once warm.
    std::vector<Character> characters_;
    std::vector<Line> lines_;
};

}  // namespace engine
