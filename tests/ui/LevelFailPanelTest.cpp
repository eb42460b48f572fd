/*
 * Opens the level-fail panel with a target that comes to zero whole balls and checks that the bar,
 * the labels and the two buttons still show sensible values. The panel is built inactive, given
 * its parts and then activated, and the results are read straight from those parts.
 */
#include "ui/LevelFailPanel.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

// A configuration whose levels hold less than one whole ball: the target shown is 0.
TEST(LevelFailPanel, ATargetOfNoWholeBallShowsAnEmptyBarInsteadOfDividingByZero) {
    TestWorld world(TestWorld::Options().Adjust([](GameConfigData& data) {
        // With nothing added per level the target stays at half a ball whatever the level, and it
        // shows as 0.
        data.baseBallCount = 0.5F;
        data.ballCountPerLevel = 0.0F;
    }));
    engine::Engine& engine = world.engine();
    Contexts& contexts = world.contexts();
    contexts.data().ReplaceCollectedBallCount(0);

    engine::SceneObject& panel = engine.scene().CreateObject("LevelFail");
    // Kept inactive while the parts are made, so that the activation below happens with everything
    // wired.
    panel.SetActive(false);
    LevelFailPanel::Parts parts;
    parts.fillImage = &engine.scene().CreateObject("Fill").AddBehaviour<engine::Image>();
    parts.fillText = &engine.scene().CreateObject("FillText").AddBehaviour<engine::Text>();
    parts.ballLeftText = &engine.scene().CreateObject("BallLeftText").AddBehaviour<engine::Text>();
    parts.attemptCoinsText = &engine.scene().CreateObject("AttemptCoinsText").AddBehaviour<engine::Text>();
    parts._extraTimeButton = &engine.scene().CreateObject("ExtraTime").AddBehaviour<engine::Button>();
    parts._skipButton = &engine.scene().CreateObject("Skip").AddBehaviour<engine::Button>();
    panel.AddBehaviour<LevelFailPanel>(contexts, parts);
    panel.SetActive(true);

    // In floating point 0 / 0 gives NaN, not a crash, so a bad division would show up only in the
    // fill amount.
    EXPECT_FALSE(std::isnan(parts.fillImage->fillAmount()));
    EXPECT_EQ(parts.fillImage->fillAmount(), 0.0F);
    EXPECT_EQ(parts.fillText->text(), "0/0");
    EXPECT_EQ(parts.ballLeftText->text(), "0 Balls Left!");
    EXPECT_FALSE(parts._extraTimeButton->sceneObject().activeSelf());
    EXPECT_FALSE(parts._skipButton->sceneObject().activeSelf());
}

}  // namespace
