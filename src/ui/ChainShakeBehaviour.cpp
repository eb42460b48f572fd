/*
 * Watches the pop count each frame and, when it passes another multiple of kChainStep, runs a
 * short countdown in left_. While that lasts, Update fades the flash image and writes a shrinking
 * offset to the camera entity; Settle then clears both.
 */
#include "ui/ChainShakeBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"

ChainShakeBehaviour::ChainShakeBehaviour(Contexts& contexts, const engine::Screen& screen, engine::Image& flash)
    : contexts_(contexts), screen_(screen), flash_(flash) {
    flash_.sceneObject().SetActive(false);
}

void ChainShakeBehaviour::Update() {
    LevelContext& level = contexts_.level();
    DataContext& data = contexts_.data();
    const bool playing = level.hasLevelStage() && level.levelStage().Stage == Stage::GameStage;
    // Whole steps only: 24 pops give 0, 25 give 1 and 50 give 2. Outside the game stage it is 0,
    // which rearms the first step.
    const std::int32_t steps = playing && data.hasPopCount() ? data.popCount().Value / kChainStep : 0;
    // The count starts again at every level.
    if (steps > stepsSeen_ && Registry::ScreenShakeOn() && !screen_.reducedMotion()) {
        Start();
    }
    // Recorded even when the shake is switched off, so switching it on later does not set off a
    // shake for steps already passed.
    stepsSeen_ = steps;
    if (left_ <= 0.0F) {
        return;
    }
    left_ = std::max(left_ - time().deltaTime(), 0.0F);
    const float shown = kShakeSeconds - left_;
    // Fades linearly from kFlashAlpha: 0.11 is left after 0.125 s. It reaches zero at 0.25 s,
    // while the shake goes on for another 0.1 s.
    const float flash = std::max(1.0F - shown / kFlashSeconds, 0.0F) * kFlashAlpha;
    flash_.color({1.0F, 1.0F, 1.0F, flash});
    flash_.sceneObject().SetActive(flash > 0.0F);
    if (left_ <= 0.0F) {
        Settle();
        return;
    }
    // Two quick sways across each other, dying away.
    const float reach = kShakeReach * left_ / kShakeSeconds;
    const glm::vec3 offset(reach * std::sin(shown * 71.0F), 0.0F, reach * std::sin(shown * 53.0F + 1.3F));
    if (GameEntity* camera = contexts_.game().cameraOffsetEntity()) {
        camera->ReplaceCameraOffset(0.0F, offset);
    }
}

void ChainShakeBehaviour::Start() {
    // A step reached during a shake restarts it at full strength rather than adding a second one.
    left_ = kShakeSeconds;
}

// Puts the offset back to zero, as the last sway would otherwise leave the board displaced.
void ChainShakeBehaviour::Settle() {
    flash_.sceneObject().SetActive(false);
    if (GameEntity* camera = contexts_.game().cameraOffsetEntity()) {
        camera->ReplaceCameraOffset(0.0F, glm::vec3(0.0F));
    }
}
