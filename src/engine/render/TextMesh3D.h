#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <glm/vec4.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

// Text drawn in the 3D scene, centred on its object, facing the camera.
class TextMesh3D : public Behaviour {
  public:
    explicit TextMesh3D(std::string text = {}) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    // Written into the text's own room: a pooled label rewritten allocates nothing.
    void text(std::string_view value) { text_.assign(value); }
    glm::vec4 color() const { return color_; }
    void color(glm::vec4 value) { color_ = value; }
    // Height of a line in world units.
    float characterSize() const { return characterSize_; }
    void characterSize(float value) { characterSize_ = value; }

    // Widest a line may be, in the object's own units: longer text shrinks to fit. 0: no limit.
    float maxWidth() const { return maxWidth_; }
    void maxWidth(float value) { maxWidth_ = value; }

  private:
    std::string text_;
    glm::vec4 color_{1.0F};
    float characterSize_ = 0.5F;
    float maxWidth_ = 0.0F;
};

}  // namespace engine
