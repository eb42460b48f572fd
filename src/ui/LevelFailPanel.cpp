/*
 * Fills the fail panel each time it is enabled, from the ball count and the coins of the attempt,
 * and sends a retry back to the main menu stage.
 */
#include "ui/LevelFailPanel.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generated/Contexts.h"
#include "level/Extentions.h"
#include "ui/CollectedBalls.h"

LevelFailPanel::LevelFailPanel(Contexts& contexts, Parts parts) : _contexts(contexts), parts_(parts) {}

void LevelFailPanel::Retry() {
    _contexts.level().ReplaceLevelStage(Stage::MainMenu);
}

void LevelFailPanel::OnEnable() {
    parts_._extraTimeButton->sceneObject().SetActive(false);
    parts_._skipButton->sceneObject().SetActive(false);

    // One reading feeds the bar and both texts, so they agree: 12 of 30 leaves 18.
    const CollectedBalls balls = CollectedBalls::Now(_contexts);
    parts_.fillImage->fillAmount(balls.Fraction());
    parts_.fillText->text(balls.Text());
    parts_.ballLeftText->text(std::to_string(balls.target - balls.got) + " Balls Left!");
    DataContext& data = _contexts.data();
    // An attempt with no coin record shows 0.
    parts_.attemptCoinsText->text(
        Extentions::CoinsLabel(shown_, "You earned", data.hasTryCoins() ? data.tryCoins().Value : 0));
}
