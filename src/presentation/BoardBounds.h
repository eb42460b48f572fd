#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// The board inside its walls, in board units: between z = -4.6 and 4.6 and, on a
// screen of aspect a (width over height), between x = -4.5a and 4.5a, but never
// narrower than on the 9:16 screen the levels are laid out for (on a narrower
// board the pieces by the sides would stand outside it).
class BoardBounds {
  public:
    static constexpr float kHalfLength = 4.6F;
    static constexpr float kHalfWidthPerAspect = 4.5F;
    static constexpr float kNarrowestAspect = 9.0F / 16.0F;

    // The board of a screen `size` in pixels (both positive).
    explicit BoardBounds(glm::vec2 screen_size);

    [[nodiscard]] float halfWidth() const { return halfWidth_; }
    // The place nearest `centre` where a round piece `size` across lies wholly on
    // the board; its height stays.
    [[nodiscard]] glm::vec3 Inside(glm::vec3 centre, float size) const;

  private:
    float halfWidth_;
};
