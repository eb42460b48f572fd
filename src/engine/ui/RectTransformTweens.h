#pragma once

#include <glm/vec2.hpp>

namespace engine {

class RectTransform;
class Tween;
class TweenManager;

// Tweens of a user-interface rectangle, started on a tween manager with the
// rectangle as their target.
class RectTransformTweens {
  public:
    RectTransformTweens() = delete;

    // The anchored position.
    static Tween& AnchorPos(TweenManager& tweens, RectTransform& target, glm::vec2 to, float duration);
};

}  // namespace engine
