/*
 * Checks the animated hands of the tutorial and the floating text by stepping a headless game an
 * exact number of frames and reading transforms in between. The fixture brings the game to the
 * main menu with two pops in the merge slots; a test then sets the finger index, lets a frame
 * pass, and compares positions and scales with the pose expected at that time. Times convert at 60
 * frames a second, so frame counts and tween lengths have to be changed together.
 */
#include <array>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/CanvasPath.h"
#include "engine/render/TextMesh3D.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "generated/Contexts.h"
#include "presentation/IView.h"
#include "support/HeadlessGame.h"
#include "ui/MergeSlotsScene.h"

namespace {

constexpr float kNear = 1e-3F;

// A game in its main menu, where every hand can show, with the hands at hand.
class TutorialHand : public testing::Test {
  protected:
    // Only EXPECT can be used here, because the fatal assertions return from the function and do
    // not compile in a constructor. The slots are stored before the first frame, so the game
    // starts with them.
    TutorialHand() : game_(7) {
        // Two level-0 pops, in slots 1 and 3, for the merge step.
        EXPECT_EQ(game_.Play(R"({"store": {"MergeSlots": "-2,0,-2,0,-1,-1,-1,-1"}}
{"step": 1}
{"stage": "MainMenu"}
{"step": 1})"),
                  0)
            << game_.errors();
        finger_ = &game_.engine().scene().Find("Finger")->transform();
        const auto hand = [this](const char* path) {
            return &CanvasPath::Find(game_.engine().canvas(), path)->transform();
        };
        hand_ = hand("TutorialHands/BoardHand");
        ui_hands_ = {hand("TutorialHands/AddBallHand"), hand("TutorialHands/UpgradeHand")};
    }

    // Sets the step and runs the frame that tells the hand.
    void Show(int index) {
        // The index is replaced even when it has not changed, which is how the tests enter the
        // same step again. The hand reacts in the frame that follows, so a pose read after Show is
        // the one at the end of that frame.
        game_.contexts().game().ReplaceFinger(index);
        Frames(1);
    }
    void Frames(int count) { EXPECT_EQ(game_.Play("{\"step\": " + std::to_string(count) + "}"), 0); }

    // The board point the board hand shows, and how far it is pressed.
    [[nodiscard]] glm::vec3 At() const { return finger_->position(); }
    [[nodiscard]] float Scale() const { return hand_->localScale().x; }

    // The pointers below refer to objects inside this game and are not owned, so they are valid
    // only while it lives.
    HeadlessGame game_;
    engine::Transform* finger_ = nullptr;
    engine::Transform* hand_ = nullptr;
    // The add-ball hand, then the upgrade hand.
    std::array<engine::Transform*, 2> ui_hands_{};
};

TEST_F(TutorialHand, EachStepShowsItsOwnHand) {
    const struct {
        int index;
        bool board;
        bool addBall;
        bool upgrade;
    } cases[] = {
        {0, true, false, false},   {1, false, true, false}, {2, true, false, false},
        {3, false, false, true},   {4, true, false, false}, {-1, false, false, false},
        {-2, false, false, false},
    };
    // All the steps run in one game, so each one must also hide the hand that the step before it
    // showed.
    for (const auto& c : cases) {
        Show(c.index);
        EXPECT_EQ(hand_->sceneObject().activeInHierarchy(), c.board) << c.index;
        EXPECT_EQ(ui_hands_[0]->sceneObject().activeInHierarchy(), c.addBall) << c.index;
        EXPECT_EQ(ui_hands_[1]->sceneObject().activeInHierarchy(), c.upgrade) << c.index;
    }
}

TEST_F(TutorialHand, TheMergeHandPressesDragsAndStartsOverUntilTheStepEnds) {
    // The hand goes from slot 3 to slot 1, the two slots the fixture filled.
    const glm::vec3 from = MergeSlotsScene::PadPosition(3);
    const glm::vec3 to = MergeSlotsScene::PadPosition(1);
    Show(2);
    EXPECT_LT(glm::distance(At(), from), kNear);
    EXPECT_NEAR(Scale(), 1.0F, kNear);
    // The press takes 0.2 s, the drag 1 s after it.
    Frames(12);
    EXPECT_NEAR(Scale(), 0.8F, kNear);
    EXPECT_LT(glm::distance(At(), from), kNear) << "the drag waits for the press";
    // Thirty frames are half of the one-second drag. The checks ask only that the hand is clearly
    // between the two pads, not at an exact midpoint.
    Frames(30);
    // From slot 3's pop toward its partner in the tray's slot 1.
    const glm::vec3 halfway = At();
    EXPECT_LT(halfway.x, from.x - 0.1F);
    EXPECT_GT(halfway.x, to.x + 0.1F);
    // That makes 12 + 30 + 29 = 71 frames of a 72-frame cycle, one short of the end, hence the
    // wider tolerance.
    Frames(29);
    EXPECT_LT(glm::distance(At(), to), 0.01F);
    // Frame 73 is the first of the next cycle: the hand is back at its start, and the new press
    // has barely begun to shrink it.
    Frames(2);
    EXPECT_LT(glm::distance(At(), from), kNear) << "the drag starts over";
    EXPECT_GT(Scale(), 0.95F) << "from the rest pose";

    // The same step again starts from its first pose.
    Frames(40);
    Show(2);
    EXPECT_LT(glm::distance(At(), from), kNear);
    EXPECT_NEAR(Scale(), 1.0F, kNear);

    // After 30 frames the press is over and the drag under way, so ending the step now has to stop
    // a running tween and also bring the scale back from 0.8 to 1.
    Frames(30);
    Show(-1);
    EXPECT_FALSE(hand_->sceneObject().activeInHierarchy());
    EXPECT_FALSE(game_.engine().tweens().IsTweening(finger_));
    EXPECT_FALSE(game_.engine().tweens().IsTweening(hand_));
    EXPECT_NEAR(Scale(), 1.0F, kNear);
}

TEST_F(TutorialHand, TheFirstPlacementDragsTowardTheFarEndAndTheSlotPurchaseTapsSlowly) {
    Show(0);
    EXPECT_LT(glm::distance(At(), {0.0F, 0.0F, -3.5F}), kNear);
    // The hand may still be just short of its goal after 70 frames, which the tolerance of 0.05
    // allows for.
    Frames(70);
    EXPECT_LT(glm::distance(At(), {0.0F, 0.0F, 0.0F}), 0.05F);

    Show(4);
    EXPECT_LT(glm::distance(At(), MergeSlotsScene::PadPosition(0)), kNear);
    // Halfway from 1 to 0.8 is 0.9, reached after 24 frames, so the whole press takes 48 frames or
    // 0.8 s. At 47 frames it is almost complete, and at 49 the next tap has begun.
    Frames(24);
    EXPECT_NEAR(Scale(), 0.9F, 0.01F) << "halfway through the slow press";
    Frames(23);
    EXPECT_NEAR(Scale(), 0.8F, 0.01F);
    Frames(2);
    EXPECT_GT(Scale(), 0.98F) << "the tap starts over";
    EXPECT_LT(glm::distance(At(), MergeSlotsScene::PadPosition(0)), kNear);
}

TEST_F(TutorialHand, TheButtonHandsPulseAndEnteringTheStepAgainNeverStacksPulses) {
    Show(1);
    engine::Transform& hand = *ui_hands_[0];
    EXPECT_FALSE(hand_->sceneObject().activeInHierarchy());
    Frames(12);
    EXPECT_NEAR(hand.localScale().x, 0.8F, kNear);
    Frames(12);
    EXPECT_NEAR(hand.localScale().x, 1.0F, kNear) << "back and forth";
    // Six frames more leave the hand in the middle of a pulse, so the next Show has to reset the
    // scale and not merely find it at rest.
    Frames(6);
    const std::size_t live = game_.engine().tweens().liveCount();
    Show(1);
    EXPECT_NEAR(hand.localScale().x, 1.0F, kNear) << "restarted from the rest pose";
    // An equal count means the old pulse was removed when the new one began; a pulse left running
    // would add to it.
    EXPECT_EQ(game_.engine().tweens().liveCount(), live);
}

TEST(ToastText, AFloatingTextRisesFadesAndGoesBackToItsPool) {
    HeadlessGame game(1);
    ASSERT_EQ(game.Play(R"({"step": 1})"), 0);
    GameEntity& toast = *game.contexts().game().CreateEntity();
    toast.AddPosition({1.0F, 0.5F, 2.0F});
    toast.AddRotation({0.0F, 30.0F, 0.0F});
    toast.AddToastText("+12", {0.3F, 0.9F, 0.4F, 1.0F});
    toast.AddAsset("ToastText");
    ASSERT_EQ(game.Play(R"({"step": 1})"), 0);
    // The view the text took from its pool, which holds others made while loading.
    engine::SceneObject& object = toast.view().IView->GetTransform().sceneObject();
    auto& text = *object.GetBehaviour<engine::TextMesh3D>();
    EXPECT_EQ(text.text(), "+12");
    EXPECT_NEAR(text.color().a, 1.0F, kNear);
    EXPECT_LT(glm::distance(object.transform().position(), {1.0F, 0.5F, 2.0F}), kNear);
    EXPECT_NEAR(engine::EulerAngles::FromQuaternion(object.transform().rotation()).y, 30.0F, 0.01F);

    // The text rises 3 units, from 0.5 to 3.5, within a second. One frame beyond 60 makes sure
    // that the animation has ended.
    ASSERT_EQ(game.Play(R"({"step": 61})"), 0);
    EXPECT_LT(glm::distance(object.transform().position(), {1.0F, 3.5F, 2.0F}), 0.01F);
    EXPECT_NEAR(text.color().a, 0.0F, kNear);
    // Only alpha fades; the green channel keeps the value it was given.
    EXPECT_NEAR(text.color().g, 0.9F, kNear);

    // This only sets a flag, which the next frame acts on. The entity is not touched after that,
    // while the scene object can still be read because it goes back to the pool.
    toast.isDestroyed(true);
    ASSERT_EQ(game.Play(R"({"step": 1})"), 0);
    EXPECT_FALSE(object.activeSelf()) << "back in its pool";
}

}  // namespace
