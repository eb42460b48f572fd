#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

// A fading trail behind a moving object; drawn while enabled.
class TrailRenderer : public Behaviour {
  public:
    glm::vec4 color() const { return color_; }
    void color(glm::vec4 value) { color_ = value; }
    // Seconds a point of the trail lives.
    float lifetime() const { return lifetime_; }
    void lifetime(float seconds) { lifetime_ = seconds; }
    float width() const { return width_; }
    void width(float value) { width_ = value; }

  private:
    glm::vec4 color_{1.0F};
    float lifetime_ = 0.3F;
    float width_ = 0.2F;
};

}  // namespace engine
