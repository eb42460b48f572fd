#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/detail/TextLayout.h"

namespace engine {

class Canvas;
class FontAtlas;
class Image;
class RectTransform;
class Text;

// Turns the canvas's elements into screen-space quads, back to front, in one
// vertex list: Images as rounded panels or as the icon their sprite names,
// Texts through the shared text layout. Controls show their state on
// themselves and everything inside them: pressed ones sink and darken,
// disabled ones fade to grey.
class CanvasBatcher {
  public:
    CanvasBatcher(const FontAtlas& atlas, TextLayout& text) : atlas_(atlas), text_(text) {}

    // Clears the canvas part of `out` (keeping its storage) and fills it.
    void Build(const Canvas& canvas, DrawList& out);

  private:
    struct Look {
        glm::vec4 tint{1.0F};
        float grey = 0.0F;  // how far colours fade to grey
        float scale = 1.0F;
        glm::vec2 centre{0.0F};
    };

    Look LookOf(const RectTransform& element, const Canvas& canvas, float scale) const;
    void AddImage(const Image& image, const Rect& rect, const Look& look, float scale, float canvas_width,
                  DrawList& out);
    void AddText(const Text& label, const Rect& rect, const Look& look, float scale, DrawList& out);

    const FontAtlas& atlas_;
    TextLayout& text_;
    std::vector<const RectTransform*> elements_;
};

}  // namespace engine
