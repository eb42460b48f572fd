/*
 * Walks the canvas's elements in draw order and appends their triangles, in screen units, to one
 * vertex list. For each element the state of the nearest enclosing control is looked up first, its
 * colour change goes into the vertices as they are added, and its shrinking comes last, over
 * everything the element added. Later vertices lie over earlier ones, so an element's image must
 * be added before its text.
 */
#include "engine/render/detail/CanvasBatcher.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/render/detail/FontAtlas.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr float kCornerRadius = 30.0F;  // canvas units
constexpr float kPressedScale = 0.95F;
constexpr float kPressedShade = 0.82F;
constexpr float kDisabledGrey = 0.65F;
constexpr float kDisabledAlpha = 0.6F;

// Greys first and multiplies by the tint after, so alpha changes through the tint alone. With a
// grey of 0.65, the colour (0.9, 0.3, 0.3) averages 0.5 and becomes (0.64, 0.43, 0.43).
glm::vec4 Shade(glm::vec4 color, const auto& look) {
    const float grey = (color.r + color.g + color.b) / 3.0F;
    const glm::vec3 faded = glm::mix(glm::vec3(color), glm::vec3(grey), look.grey);
    return glm::vec4(faded, color.a) * look.tint;
}

}  // namespace

// Climbs from the element towards the canvas's own object, which is not examined, and stops at the
// nearest enabled Selectable. That control decides alone even when it is neither pressed nor
// disabled, so one nested in a pressed control keeps its plain look.
CanvasBatcher::Look CanvasBatcher::LookOf(const RectTransform& element, const Canvas& canvas,
                                          float scale) const {
    Look look;
    for (const Transform* link = &element.transform(); link != nullptr; link = link->parent()) {
        const SceneObject& owner = link->sceneObject();
        if (&owner == &canvas.sceneObject()) {
            break;
        }
        const auto* control = owner.GetBehaviour<Selectable>();
        if (control == nullptr || !control->enabled()) {
            continue;
        }
        if (!control->interactable()) {
            look.grey = kDisabledGrey;
            look.tint = {1.0F, 1.0F, 1.0F, kDisabledAlpha};
        } else if (canvas.pressed() == control) {
            look.tint = {kPressedShade, kPressedShade, kPressedShade, 1.0F};
            look.scale = kPressedScale;
            if (const auto* rect = owner.GetBehaviour<RectTransform>()) {
                // The control's centre, not the element's, so a button and its label shrink
                // towards one point and stay together.
                look.centre = rect->canvasRect().center() * scale;
            }
        }
        break;
    }
    return look;
}

void CanvasBatcher::Build(const Canvas& canvas, DrawList& out) {
    out.canvas.clear();
    elements_.clear();
    canvas.CollectDrawOrder(elements_);
    const float scale = canvas.scaleFactor();
    const float canvas_width = canvas.size().x * scale;
    for (const RectTransform* element : elements_) {
        const SceneObject& object = element->sceneObject();
        const Rect area = element->canvasRect();
        const Rect rect{area.min * scale, area.max * scale};
        const Look look = LookOf(*element, canvas, scale);
        const std::size_t first = out.canvas.size();
        if (const auto* image = object.GetBehaviour<Image>(); image != nullptr && image->enabled()) {
            AddImage(*image, rect, look, scale, canvas_width, out);
        }
        if (const auto* label = object.GetBehaviour<Text>(); label != nullptr && label->enabled()) {
            AddText(*label, rect, look, scale, out);
        }
        // With the centre at x = 100, a vertex at 60 moves to 100 - 40 * 0.95 = 62.
        if (look.scale != 1.0F) {
            for (std::size_t i = first; i < out.canvas.size(); ++i) {
                glm::vec3& at = out.canvas[i].position;
                at = glm::vec3(look.centre + (glm::vec2(at) - look.centre) * look.scale, 0.0F);
            }
        }
    }
}

void CanvasBatcher::AddImage(const Image& image, const Rect& whole, const Look& look, float scale,
                             float canvas_width, DrawList& out) {
    const glm::vec4 color = Shade(image.color(), look);
    if (color.a <= 0.0F || image.fillAmount() <= 0.0F) {
        return;
    }
    // Filled from the left.
    Rect rect = whole;
    rect.max.x = rect.min.x + whole.size().x * image.fillAmount();
    const auto quad = [&](glm::vec2 min, glm::vec2 max, glm::vec2 uv_min, glm::vec2 uv_max, glm::vec4 shape) {
        const auto corner = [&](float x, float y, float u, float v) {
            out.canvas.push_back({{x, y, 0.0F}, {u, v}, color, shape});
        };
        // y runs up but v runs down the texture, so the bottom corners take uv_max.y.
        corner(min.x, min.y, uv_min.x, uv_max.y);
        corner(max.x, min.y, uv_max.x, uv_max.y);
        corner(max.x, max.y, uv_max.x, uv_min.y);
        corner(min.x, min.y, uv_min.x, uv_max.y);
        corner(max.x, max.y, uv_max.x, uv_min.y);
        corner(min.x, max.y, uv_min.x, uv_min.y);
    };
    if (const FontAtlas::Glyph* icon =
            image.sprite().empty() ? nullptr : atlas_.Icon(image.sprite().name())) {
        const glm::vec2 size = whole.size();
        const glm::vec2 top_left(whole.min.x + icon->offset.x * size.x,
                                 whole.min.y + icon->offset.y * size.y);
        const glm::vec2 bottom_right = top_left + glm::vec2(icon->size.x * size.x, -icon->size.y * size.y);
        const glm::vec2 min(top_left.x, bottom_right.y);
        glm::vec2 max(std::min(bottom_right.x, rect.max.x), top_left.y);
        glm::vec2 uv_max = icon->uvMax;
        // The quad overhangs the rectangle by the cell's margin, so the texture is cut by the
        // share of the quad that remains, not by the fill amount. With a margin of 1/14, an icon
        // 140 wide spans -10 to 150; half filled it ends at 70, and 80 / 160 of the texture is
        // kept.
        uv_max.x =
            icon->uvMin.x + (icon->uvMax.x - icon->uvMin.x) * (max.x - min.x) / (bottom_right.x - min.x);
        quad(min, max, icon->uvMin, uv_max, {0.0F, 0.0F, 0.0F, 0.0F});
        return;
    }
    // Measured on the filled part: a 200 by 40 bar filled to a tenth is 20 wide, so its radius is
    // at most 10.
    const glm::vec2 half = rect.size() * 0.5F;
    // A backdrop as wide as the screen keeps square corners: rounded ones would show the scene.
    const float radius = whole.size().x >= canvas_width - 1.0F
                             ? 0.0F
                             : std::min(kCornerRadius * scale, std::min(half.x, half.y));
    // Here uv carries the position relative to the panel's centre, in the units of half and
    // radius. The leading 1 tells panels from icons, which pass 0.
    quad(rect.min, rect.max, -half, half, {1.0F, half.x, half.y, radius});
}

void CanvasBatcher::AddText(const Text& label, const Rect& rect, const Look& look, float scale,
                            DrawList& out) {
    TextLayout::Style style;
    style.size = label.fontSize() * scale;
    style.color = label.color();
    style.alignment = label.alignment();
    const std::size_t first = out.canvas.size();
    text_.Append(label.runs(), style, rect, {}, out.canvas);
    // Runs with colours of their own take the control's state too.
    for (std::size_t i = first; i < out.canvas.size(); ++i) {
        out.canvas[i].color = Shade(out.canvas[i].color, look);
    }
}

}  // namespace engine
