/*
 * Drives the panel manager through level stages and button clicks and checks which panel is active
 * afterwards. A stage is set on the level context and the world is stepped, so the manager hears
 * of it through the event systems. Shown gives an index into the panel array, which the tests
 * compare with a PanelType, so the array's order has to match that enum.
 */
#include "ui/GuiManager.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "generated/LevelEventSystems.h"
#include "support/TestWorld.h"
#include "ui/TutorialStep.h"

namespace {

// Four bare panels under a manager, the Level context's listeners stepping with the world.
class GuiManagerTest : public ::testing::Test {
  protected:
    GuiManagerTest() {
        world_.systems().Add<LevelEventSystems>(world_.contexts());
        for (std::size_t i = 0; i < panels_.size(); ++i) {
            panels_[i] = &world_.scene().CreateObject("Panel" + std::to_string(i));
        }
        // The manager is handed the array itself, so the loop above must have filled it first.
        manager_ = &world_.scene().CreateObject("GuiManager").AddBehaviour<GuiManager>(world_.contexts(), panels_);
        world_.scene().RunUpdate();
    }

    // The one panel shown, or -1 when none or several are.
    int Shown() const {
        int shown = -1;
        for (std::size_t i = 0; i < panels_.size(); ++i) {
            if (panels_[i]->activeSelf()) {
                if (shown >= 0) {
                    // A second active panel spoils the answer, so a match with a PanelType also
                    // proves that the other panels are hidden.
                    return -1;
                }
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }
    void EnterStage(Stage stage) {
        world_.contexts().level().ReplaceLevelStage(stage);
        // The step lets the listeners run; the checks that follow rely on the new stage having
        // been delivered.
        world_.Step();
    }
    Stage stage() { return world_.contexts().level().levelStage().Stage; }

    TestWorld world_;
    GuiManager::PanelArray panels_{};
    GuiManager* manager_ = nullptr;
};

TEST_F(GuiManagerTest, EachStageShowsItsOwnPanelAloneAndTheInBetweenStagesKeepTheLastOne) {
    EXPECT_EQ(Shown(), static_cast<int>(PanelType::PlayPanel)) << "the play panel shows from the start";
    const struct {
        Stage stage;
        PanelType shown;
    } rows[] = {
        {Stage::MainMenu, PanelType::MainMenu},
        {Stage::GameStage, PanelType::PlayPanel},
        {Stage::LevelEnd, PanelType::PlayPanel},
        {Stage::FinishFail, PanelType::LevelFail},
        {Stage::Restart, PanelType::LevelFail},
        {Stage::FinishComplete, PanelType::LevelComplete},
        {Stage::MainMenu, PanelType::MainMenu},
    };
    // The rows share one manager and their order matters: LevelEnd and Restart are expected to
    // show whatever the row before them left, the play panel and the fail panel.
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.stage));
        EnterStage(row.stage);
        EXPECT_EQ(Shown(), static_cast<int>(row.shown));
    }
}

TEST_F(GuiManagerTest, ThePlayAndContinueControlsWaitWhileATutorialStepShows) {
    EnterStage(Stage::MainMenu);
    world_.game().ReplaceFinger(TutorialStep::AddBall);
    manager_->MainMenuClicked();
    EXPECT_EQ(stage(), Stage::MainMenu);
    EXPECT_EQ(Shown(), static_cast<int>(PanelType::MainMenu));

    world_.game().ReplaceFinger(TutorialStep::None);
    // The stage and the panel are both checked with no step after this click, so the click has to
    // change them at once.
    manager_->MainMenuClicked();
    EXPECT_EQ(stage(), Stage::GameStage);
    EXPECT_EQ(Shown(), static_cast<int>(PanelType::PlayPanel));

    EnterStage(Stage::FinishComplete);
    world_.game().ReplaceFinger(TutorialStep::Merge);
    manager_->LevelCompleteClicked();
    EXPECT_EQ(stage(), Stage::FinishComplete);
    world_.game().ReplaceFinger(TutorialStep::None);
    manager_->LevelCompleteClicked();
    // Here the panel is checked only after a step, once the listeners have heard of the new stage.
    world_.Step();
    EXPECT_EQ(stage(), Stage::MainMenu);
    EXPECT_EQ(Shown(), static_cast<int>(PanelType::MainMenu));
}

}  // namespace
