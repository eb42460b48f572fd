#pragma once

#include <glm/vec4.hpp>

#include "engine/tween/TweenManager.h"

namespace engine {

// Tweens of anything coloured: a target with color() and color(value), such as
// an image, a text or a 3D text, filed under that target.
class ColourTweens {
  public:
    ColourTweens() = delete;

    // The alpha of the colour, 0..1; the other channels stay free.
    template <typename Coloured>
    static Tween& Fade(TweenManager& tweens, Coloured& target, float toAlpha, float duration) {
        return tweens.Value(
            &target, Tween::Kind::Vector, [&target] { return glm::vec4(target.color().a, 0.0F, 0.0F, 0.0F); },
            [&target](const glm::vec4& v) {
                glm::vec4 color = target.color();
                color.a = v.x;
                target.color(color);
            },
            glm::vec4(toAlpha, 0.0F, 0.0F, 0.0F), duration);
    }
};

}  // namespace engine
