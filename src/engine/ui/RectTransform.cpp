/*
 * Works out where an element lies by recursing up its parents, caching nothing, so each query sees
 * the current anchors, sizes and scales. An element's own rectangle comes first, then its points
 * are carried up one parent at a time until the canvas object ends the climb.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

glm::vec2 RectTransform::localScale() const {
    return glm::vec2(transform().localScale());
}

void RectTransform::localScale(glm::vec2 value) {
    transform().localScale({value.x, value.y, transform().localScale().z});
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    // Only the direct parent counts: a plain object in between cuts the element off from
    // rectangles further up.
    return parent == nullptr ? nullptr : parent->sceneObject().GetBehaviour<RectTransform>();
}

Canvas* RectTransform::canvas() const {
    for (const Transform* link = &transform(); link != nullptr; link = link->parent()) {
        if (Canvas* found = link->sceneObject().GetBehaviour<Canvas>()) {
            return found;
        }
    }
    return nullptr;
}

Rect RectTransform::rect() const {
    if (const Canvas* own = sceneObject().GetBehaviour<Canvas>()) {
        // The canvas has its origin at the bottom left corner, whatever its pivot.
        return {glm::vec2(0.0F), own->size()};
    }
    const RectTransform* parent = parentRect();
    const Rect parent_rect = parent == nullptr ? Rect{} : parent->rect();
    // With anchors 0 to 1 in a 1080 wide parent and sizeDelta -40, the width is 1040, running from
    // -520 to 520 for pivot 0.5.
    const glm::vec2 size = (anchorMax_ - anchorMin_) * parent_rect.size() + sizeDelta_;
    return {-pivot_ * size, (glm::vec2(1.0F) - pivot_) * size};
}

glm::vec2 RectTransform::LocalToCanvas(glm::vec2 local_point) const {
    if (sceneObject().GetBehaviour<Canvas>() != nullptr) {
        return local_point;
    }
    const RectTransform* parent = parentRect();
    const Rect parent_rect = parent == nullptr ? Rect{} : parent->rect();
    // The pivot sits at the anchor span's point chosen by the pivot, moved by anchoredPosition.
    const glm::vec2 anchor_min = parent_rect.min + anchorMin_ * parent_rect.size();
    const glm::vec2 anchor_max = parent_rect.min + anchorMax_ * parent_rect.size();
    const glm::vec2 pivot_in_parent = anchor_min + (anchor_max - anchor_min) * pivot_ + anchoredPosition_;
    // Scaling comes before the shift, so the pivot stays put.
    const glm::vec2 in_parent = pivot_in_parent + localScale() * local_point;
    return parent == nullptr ? in_parent : parent->LocalToCanvas(in_parent);
}

Rect RectTransform::canvasRect() const {
    const Rect local = rect();
    const glm::vec2 a = LocalToCanvas(local.min);
    const glm::vec2 b = LocalToCanvas(local.max);
    // A negative scale mirrors the corners.
    return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace engine
