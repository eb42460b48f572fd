/*
 * Runs a floating text from two separate triggers: linking an entity places the view and starts
 * the rise, and the entity's text event sets the words and starts the fade. The view can be linked
 * again after use, so linking first stops tweens left from before.
 */
#include "ui/ToastTextBehaviour.h"

#include "engine/render/TextMesh3D.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformTweens.h"
#include "engine/tween/ColourTweens.h"
#include "engine/tween/TweenManager.h"
#include "generated/GameEntity.h"

namespace {

// Rise and fade each end one second after being started: 0.1 + 0.9 and 0.7 + 0.3.
constexpr float kRise = 3.0F;
constexpr float kRiseSeconds = 0.9F;
constexpr float kRiseDelay = 0.1F;
constexpr float kFadeSeconds = 0.3F;
constexpr float kFadeDelay = 0.7F;

}  // namespace

ToastTextBehaviour::ToastTextBehaviour(engine::TweenManager& tweens, engine::TextMesh3D& toastText)
    : tweens_(tweens), text(toastText) {}

void ToastTextBehaviour::Link(GameEntity& entity) {
    BindAndFollow(entity);
    entity.AddToastTextListener(this);
    Initialise(entity);
}

void ToastTextBehaviour::Initialise(const GameEntity& entity) {
    // A pooled text may still be rising or fading from its last use.
    tweens_.Kill(&transform());
    tweens_.Kill(&text);
    // Must come before the rise, whose end height is taken from the current position: placed at y
    // 2, the text climbs to 5.
    PlaceFrom(entity);
    engine::TransformTweens::MoveAxis(tweens_, transform(), 1, transform().position().y + kRise, kRiseSeconds)
        .SetDelay(kRiseDelay)
        .SetEase(engine::Ease::InOutSine);
}

void ToastTextBehaviour::OnToastText(GameEntity& /*entity*/, const std::string& value,
                                     const glm::vec4& color) {
    text.text(value);
    // Also restores the opacity that an earlier fade took to 0.
    text.color(color);
    engine::ColourTweens::Fade(tweens_, text, 0.0F, kFadeSeconds)
        .SetDelay(kFadeDelay)
        .SetEase(engine::Ease::InOutSine);
}

void ToastTextBehaviour::StopListening(GameEntity& entity) {
    View::StopListening(entity);
    if (entity.hasToastTextListener()) {
        entity.RemoveToastTextListener(this);
    }
}
