/*
 * Animates an anchored position through the first two of a tween's four floats. The accessors hold
 * the target by reference, so kill its tweens before it is destroyed.
 */
#include "engine/ui/RectTransformTweens.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween& RectTransformTweens::AnchorPos(TweenManager& tweens, RectTransform& target, glm::vec2 to,
                                      float duration) {
    return tweens.Value(
        &target, Tween::Kind::Vector, [&target] { return glm::vec4(target.anchoredPosition(), 0.0F, 0.0F); },
        [&target](const glm::vec4& v) { target.anchoredPosition(glm::vec2(v)); }, glm::vec4(to, 0.0F, 0.0F),
        duration);
}

}  // namespace engine
