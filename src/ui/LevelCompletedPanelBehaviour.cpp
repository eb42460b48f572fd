/*
 * Shows the earning and turns a claim into a flight of coin icons that ends in the payment.
 * OnEnable fills the texts, Claim starts a Fly for each icon, and the first icon's last tween
 * calls Pay, which adds the coins and moves the stage on through Continue. The coins are therefore
 * credited at the end of the animation, not at the click.
 */
#include "ui/LevelCompletedPanelBehaviour.h"

#include <string>
#include <utility>

#include "config/GameFormulas.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformTweens.h"
#include "engine/services/HapticPreset.h"
#include "engine/services/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformTweens.h"
#include "engine/ui/Text.h"
#include "generated/Contexts.h"
#include "level/Extentions.h"

namespace {

constexpr float kPopInSeconds = 0.2F;
constexpr float kScatterSeconds = 0.2F;
constexpr float kScatter = 100.0F;
constexpr float kFlightSeconds = 1.0F;

}  // namespace

LevelCompletedPanelBehaviour::LevelCompletedPanelBehaviour(Contexts& contexts, engine::TweenManager& tweens,
                                                           engine::Random& random, Parts parts)
    : _contexts(contexts),
      tweens_(tweens),
      random_(random),
      _coinText(parts.coinText),
      attemptCoinsText_(parts.attemptCoinsText),
      _moneyImages(std::move(parts.moneyImages)),
      MoneyIconSetup(parts.MoneyIconSetup) {}

void LevelCompletedPanelBehaviour::OnEnable() {
    _coinText->text(std::to_string(_contexts.data().earningEntity().Value));
    attemptCoinsText_->text(Extentions::CoinsLabel(shown_, "Collected", _contexts.data().tryCoins().Value));
}

void LevelCompletedPanelBehaviour::OnDisable() {
    _continueClicked = false;
}

void LevelCompletedPanelBehaviour::Claim() {
    // Without this guard a second click during the flight would start the icons again and pay
    // twice.
    if (_continueClicked) {
        return;
    }
    _continueClicked = true;
    for (std::size_t i = 0; i < _moneyImages.size(); ++i) {
        // Index 0 alone carries the payment and the return to the menu, so the list must hold at
        // least one icon.
        Fly(*_moneyImages[i], i == 0, MoneyIconSetup.InitialAnchorPos);
    }
}

void LevelCompletedPanelBehaviour::Continue() {
    _contexts.level().ReplaceLevelStage(Stage::MainMenu);
}

void LevelCompletedPanelBehaviour::Fly(engine::RectTransform& icon, bool first, glm::vec2 start) {
    engine::SceneObject& object = icon.sceneObject();
    object.SetActive(true);
    // With both anchors on the final point, the start and end positions are offsets from the same
    // place, and the tween between them needs no conversion.
    icon.anchorMin(MoneyIconSetup.FinalAnchor);
    icon.anchorMax(MoneyIconSetup.FinalAnchor);
    icon.anchoredPosition(start);
    object.transform().localScale(glm::vec3(0.0F));

    // Grows from the zero scale set above while the scatter runs; both take 0.2 seconds.
    engine::Tween& pop_in = engine::TransformTweens::Scale(tweens_, object.transform(), 1.0F, kPopInSeconds)
                                .SetEase(engine::Ease::InOutSine);
    // The icons move together, so one haptic stands for them all.
    if (first) {
        pop_in.OnComplete(
            [this] { Extentions::RequestHaptic(_contexts, engine::HapticPreset::LightImpact); });
    }
    const float rx = random_.Float(-kScatter, kScatter);
    const float ry = random_.Float(-kScatter, kScatter);
    engine::RectTransformTweens::AnchorPos(tweens_, icon, start + glm::vec2(rx, ry), kScatterSeconds)
        .SetEase(engine::Ease::InOutSine);
    // Moves the same property as the scatter, so it is delayed until the scatter ends; the icon
    // arrives 0.2 + 1.0 = 1.2 seconds after the claim.
    engine::RectTransformTweens::AnchorPos(tweens_, icon, MoneyIconSetup.FinalAnchorPos, kFlightSeconds)
        .SetDelay(kScatterSeconds)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([this, &object, first] {
            if (first) {
                Pay();
            }
            object.SetActive(false);
        });
}

void LevelCompletedPanelBehaviour::Pay() {
    DataContext& data = _contexts.data();
    // The earning is read here, on arrival, so it must stay unchanged while the icons fly.
    data.ReplaceCurrency(GameFormulas::AddCoins(data.currency().Count, data.earningEntity().Value));
    Extentions::RequestHaptic(_contexts, engine::HapticPreset::LightImpact);
    Continue();
}
