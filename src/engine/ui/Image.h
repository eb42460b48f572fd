#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite drawn over its RectTransform, tinted; fillAmount crops it (1 = whole).
class Image : public Behaviour {
  public:
    explicit Image(Sprite sprite = {}) : sprite_(std::move(sprite)) {}

    const Sprite& sprite() const { return sprite_; }
    void sprite(Sprite value) { sprite_ = std::move(value); }
    glm::vec4 color() const { return color_; }
    void color(glm::vec4 value) { color_ = value; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void fillAmount(float value);
    // Whether the image catches pointer taps (and hides what lies beneath).
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool value) { raycastTarget_ = value; }

  private:
    Sprite sprite_;
    glm::vec4 color_{1.0F};
    float fillAmount_ = 1.0F;
    bool raycastTarget_ = true;
};

}  // namespace engine
