#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// Layout of a user-interface element inside the rectangle of its parent object's
// RectTransform. Units are canvas units (reference pixels), y up. The anchors are
// fractions of the parent rectangle; anchoredPosition places the pivot relative to
// the anchor point; sizeDelta is the size beyond the anchored span. The object's
// transform localScale (x, y) scales the element about its pivot, children included.
// On the object of a Canvas it is the canvas rectangle itself.
class RectTransform : public Behaviour {
  public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    void anchorMin(glm::vec2 value) { anchorMin_ = value; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void anchorMax(glm::vec2 value) { anchorMax_ = value; }
    glm::vec2 pivot() const { return pivot_; }
    void pivot(glm::vec2 value) { pivot_ = value; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(glm::vec2 value) { anchoredPosition_ = value; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(glm::vec2 value) { sizeDelta_ = value; }
    glm::vec2 localScale() const;
    void localScale(glm::vec2 value);

    // The RectTransform of the parent object, or nullptr.
    RectTransform* parentRect() const;
    // The nearest Canvas on this object or an ancestor, or nullptr.
    Canvas* canvas() const;

    // The rectangle in this element's own space (origin at its pivot, before scale).
    Rect rect() const;
    // Maps a point of this element's own space into canvas space.
    glm::vec2 LocalToCanvas(glm::vec2 local_point) const;
    // The rectangle in canvas space, scales of the element and its ancestors applied.
    Rect canvasRect() const;

  private:
    glm::vec2 anchorMin_{0.5F};
    glm::vec2 anchorMax_{0.5F};
    glm::vec2 pivot_{0.5F};
    glm::vec2 anchoredPosition_{0.0F};
    glm::vec2 sizeDelta_{100.0F};
};

}  // namespace engine
