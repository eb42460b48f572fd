/*
 * Refreshes the failure panel each time it is enabled, comparing the collected balls with a target
 * worked out from the configuration and the stored ball-count level. Both the configuration and
 * the collected count must be in their contexts by then.
 */
#include "ui/LevelFailPanel.h"

#include <string>

#include "config/GameFormulas.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"

LevelFailPanel::LevelFailPanel(Contexts& contexts, Parts parts) : _contexts(contexts), parts_(parts) {}

void LevelFailPanel::Retry() {
    _contexts.level().ReplaceLevelStage(Stage::MainMenu);
}

void LevelFailPanel::OnEnable() {
    parts_._extraTimeButton->sceneObject().SetActive(false);
    parts_._skipButton->sceneObject().SetActive(false);

    const IGameConfig& config = *_contexts.config().gameConfig().value;
    const std::int32_t target =
        GameFormulas::TargetBallCount(GameFormulas::BallCount(config, Registry::BallCountLevel()));
    const std::int32_t got = _contexts.data().collectedBallCount().Value;
    // A target below one ball (a fraction of a ball per level) would divide by zero.
    parts_.fillImage->fillAmount(target > 0 ? static_cast<float>(got) / static_cast<float>(target) : 0.0F);
    // With 30 balls collected of 40, the bar stands at 0.75 and the texts read "30/40" and "10
    // Balls Left!".
    parts_.fillText->text(std::to_string(got) + "/" + std::to_string(target));
    parts_.ballLeftText->text(std::to_string(target - got) + " Balls Left!");
}
