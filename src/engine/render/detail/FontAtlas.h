#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Status.h"

namespace engine {

// One single-channel texture of distance fields: the printable ASCII glyphs of
// a TrueType font, baked at start, and the interface icons painted in code.
// Glyph measures are in lines: a font size of 1 is one line of text.
class FontAtlas {
  public:
    static constexpr int kSize = 1024;
    // Texel value of a shape's edge, and texels per pixel of distance.
    static constexpr float kEdgeValue = 128.0F;
    static constexpr float kDistanceScale = 25.6F;
    static constexpr int kPadding = 5;

    struct Glyph {
        glm::vec2 uvMin{0.0F};  // texture corners; uvMin at the quad's top left
        glm::vec2 uvMax{0.0F};
        glm::vec2 offset{0.0F};  // top-left corner from the pen, y up
        glm::vec2 size{0.0F};
        float advance = 0.0F;
    };

    // The bold DejaVu Sans the fonts-dejavu-core package installs.
    [[nodiscard]] static std::filesystem::path DefaultFontPath();

    // Bakes the glyphs of the font file and paints the icons; on failure the atlas
    // still holds the icons and text is drawn as nothing.
    [[nodiscard]] Status Load(const std::filesystem::path& font);

    // nullptr for a character the atlas lacks.
    [[nodiscard]] const Glyph* Find(char32_t character) const;
    // The icon of a sprite name, or nullptr.
    [[nodiscard]] const Glyph* Icon(std::string_view name) const;
    // Where the baseline sits below the top of a line, in lines.
    [[nodiscard]] float ascent() const { return ascent_; }
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // A free cell of the texture of this many texels, for painters; false when full.
    [[nodiscard]] bool Reserve(int width, int height, glm::ivec2& corner);
    void AddIcon(std::string name, const Glyph& glyph);
    [[nodiscard]] std::uint8_t& texel(int x, int y) {
        return pixels_[static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)];
    }

  private:
    static constexpr char32_t kFirst = 32;
    static constexpr char32_t kLast = 126;

    std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(static_cast<std::size_t>(kSize) * kSize, 0);
    std::vector<Glyph> glyphs_;  // kFirst..kLast, empty when no font loaded
    std::vector<std::pair<std::string, Glyph>> icons_;
    float ascent_ = 0.8F;
    glm::ivec2 shelf_{0, 0};
    int shelfHeight_ = 0;
};

}  // namespace engine
