/*
 * Packs icons and font glyphs into one texture, row by row, and keeps for each the texture corners
 * and measures needed to draw it. Loading paints the icons before it touches the font, so they are
 * there even when the font cannot be read. The glyph table is put in place only once complete;
 * until then character lookups return nullptr.
 */
#include "engine/render/detail/FontAtlas.h"

#include <fstream>

#include "engine/render/detail/IconPainter.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

namespace {
// Pixels per line at baking; the distance field scales well above and below it.
constexpr float kBakeHeight = 48.0F;
}  // namespace

std::filesystem::path FontAtlas::DefaultFontPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

// Fills rows from left to right, each as high as its tallest cell, with one free texel after every
// cell. Cells 112 wide start 113 apart: the ninth ends at 904 + 112 = 1016 and fits, the tenth
// would end at 1129 and opens a new row at y = 113.
bool FontAtlas::Reserve(int width, int height, glm::ivec2& corner) {
    if (shelf_.x + width > kSize) {
        shelf_ = {0, shelf_.y + shelfHeight_};
        shelfHeight_ = 0;
    }
    if (width > kSize || shelf_.y + height > kSize) {
        return false;
    }
    corner = shelf_;
    shelf_.x += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height + 1);
    return true;
}

// Growing the list may move its entries, so a pointer from Icon holds only until the next AddIcon.
void FontAtlas::AddIcon(std::string name, const Glyph& glyph) {
    icons_.emplace_back(std::move(name), glyph);
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t character) const {
    if (glyphs_.empty() || character < kFirst || character > kLast) {
        return nullptr;
    }
    return &glyphs_[character - kFirst];
}

const FontAtlas::Glyph* FontAtlas::Icon(std::string_view name) const {
    for (const auto& [icon_name, glyph] : icons_) {
        if (icon_name == name) {
            return &glyph;
        }
    }
    return nullptr;
}

Status FontAtlas::Load(const std::filesystem::path& font) {
    IconPainter::PaintAll(*this);
    // Read whole, not a character at a time: the font is most of a megabyte.
    std::ifstream file(font, std::ios::binary | std::ios::ate);
    // The file was opened at its end, so the position is its size. A file that did not open gives
    // 0, and its failed state lasts through the read to the check below.
    std::vector<unsigned char> bytes(file ? static_cast<std::size_t>(file.tellg()) : 0);
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        bytes.clear();
    }
    stbtt_fontinfo info;
    if (bytes.empty() ||
        stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)) == 0) {
        return Status::Error("cannot read the font " + font.string() + "; text is not drawn");
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeHeight);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale / kBakeHeight;
    std::vector<Glyph> glyphs;
    const float texel_size = 1.0F / static_cast<float>(kSize);
    for (char32_t c = kFirst; c <= kLast; ++c) {
        Glyph glyph;
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(c), &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * scale / kBakeHeight;
        int width = 0;
        int height = 0;
        int x_offset = 0;
        int y_offset = 0;
        // The padding of 5 texels at 25.6 per texel lets the field fall from 128 at the edge to 0
        // at the border. A character without an outline, such as the space, gives nullptr and
        // keeps only its advance.
        unsigned char* field = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(c), kPadding,
                                                     static_cast<unsigned char>(kEdgeValue), kDistanceScale,
                                                     &width, &height, &x_offset, &y_offset);
        glm::ivec2 corner{0};
        if (field != nullptr && Reserve(width, height, corner)) {
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    texel(corner.x + x, corner.y + y) = field[y * width + x];
                }
            }
            glyph.uvMin = glm::vec2(corner) * texel_size;
            glyph.uvMax = glm::vec2(corner + glm::ivec2(width, height)) * texel_size;
            // The library's y runs down from the baseline, hence the sign: -36 pixels become 0.75
            // lines above it.
            glyph.offset =
                glm::vec2(static_cast<float>(x_offset), static_cast<float>(-y_offset)) / kBakeHeight;
            glyph.size = glm::vec2(static_cast<float>(width), static_cast<float>(height)) / kBakeHeight;
        }
        stbtt_FreeSDF(field, nullptr);
        // Added even when nothing was baked, because Find uses the character's distance from
        // kFirst as the index.
        glyphs.push_back(glyph);
    }
    glyphs_ = std::move(glyphs);
    return Status::Ok();
}

}  // namespace engine
