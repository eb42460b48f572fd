/*
 * Shows the tutorial's pointing hands according to the step held in a finger entity that this
 * object creates for itself. A change of step arrives in OnFinger, which stops the running
 * animation, starts that of the new step and then picks the hand to show. The steps on the board
 * repeat by having the finished tween call the step's own method again, while the two button steps
 * use a looping pulse.
 */
#include "ui/FingerBehaviour.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformTweens.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenManager.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"
#include "presentation/EntityLink.h"
#include "ui/MergeSlotsScene.h"
#include "ui/TutorialStep.h"

namespace {

// The first-placement step, which the board construction starts.
constexpr std::int32_t kFirstPlacement = 0;
constexpr float kPressedScale = 0.8F;
// The tray's lone pop.
constexpr glm::vec3 kFirstPlacementStart{0.0F, 0.0F, -3.5F};
constexpr float kFirstPlacementEndZ = 0.0F;
// The pad the slot-purchase step offers first.
constexpr int kFirstLockedPad = 0;
constexpr float kPressSeconds = 0.2F;
constexpr float kDragSeconds = 1.0F;
constexpr float kSlowPressSeconds = 0.8F;
constexpr float kPulseSeconds = 0.2F;
constexpr engine::Ease kEase = engine::Ease::InOutSine;

}  // namespace

// The pointers in Parts are dereferenced here, so all three must be set.
FingerBehaviour::FingerBehaviour(Contexts& contexts, engine::TweenManager& tweens, Parts parts)
    : _contexts(contexts),
      tweens_(tweens),
      fingerTransform(*parts.fingerTransform),
      uIFingerTransform(*parts.uIFingerTransform),
      upgradeFingerTransform(*parts.upgradeFingerTransform) {}

void FingerBehaviour::OnCreate() {
    GameEntity& entity = *_contexts.game().CreateEntity();
    // Must come before Link, which reads the finger component to decide whether the hand is shown.
    entity.AddFinger(TutorialStep::None);
    Link(entity);
}

void FingerBehaviour::OnDestroy() {
    if (_linkedEntity != nullptr) {
        EntityLink::Unlink(sceneObject());
        _linkedEntity = nullptr;
    }
}

void FingerBehaviour::Link(GameEntity& entity) {
    EntityLink::Link(sceneObject(), entity);
    _linkedEntity = &entity;
    entity.AddFingerListener(this);
    fingerTransform.sceneObject().SetActive(entity.finger().Index >= kFirstPlacement);
    uIFingerTransform.sceneObject().SetActive(false);
    upgradeFingerTransform.sceneObject().SetActive(false);
}

void FingerBehaviour::OnFinger(GameEntity& /*entity*/, std::int32_t index) {
    // The press scales fingerTransform and the drag moves this object's own transform, so both
    // targets have to be stopped. A tween left running would call its old step's method on
    // completion and bring that animation back.
    tweens_.Kill(&fingerTransform);
    tweens_.Kill(&transform());
    // A press may have been cut off partway, leaving the hand shrunken.
    fingerTransform.localScale(glm::vec3(1.0F));

    switch (index) {
        case kFirstPlacement:
            AnimateFirstTutorial();
            break;
        case TutorialStep::Merge:
            AnimateMergeTutorial();
            break;
        case TutorialStep::SlotPurchase:
            AnimateSlotPurchaseTutorial();
            break;
        case TutorialStep::AddBall:
            Pulse(uIFingerTransform);
            break;
        case TutorialStep::Upgrade:
            Pulse(upgradeFingerTransform);
            break;
        default:
            break;
    }
    // Shown once posed: a hand placed as it is shown starts at its step's first pose.
    const bool button_step = index == TutorialStep::AddBall || index == TutorialStep::Upgrade;
    fingerTransform.sceneObject().SetActive(index >= kFirstPlacement && !button_step);
    uIFingerTransform.sceneObject().SetActive(index == TutorialStep::AddBall);
    upgradeFingerTransform.sceneObject().SetActive(index == TutorialStep::Upgrade);
}

void FingerBehaviour::AnimateFirstTutorial() {
    glm::vec3 end = kFirstPlacementStart;
    end.z = kFirstPlacementEndZ;
    AnimateDrag(kFirstPlacementStart, end, &FingerBehaviour::AnimateFirstTutorial);
}

// Looks for the first two pads of equal level, skipping pads with a negative one. With levels
// starting 2, -1, 2 the hand drags from pad 2 to pad 0. Being its own continuation, it reads the
// levels again each round and so follows a changed board; when no pair is left, no new round
// starts.
void FingerBehaviour::AnimateMergeTutorial() {
    // From a pop to its partner's pad: the lower pad takes the merge, so a pop in the tray stays there.
    for (int to = 0; to < Registry::MergeSlotCount; ++to) {
        const std::int32_t level = Registry::GetMergeSlotLevel(to);
        for (int from = to + 1; level >= 0 && from < Registry::MergeSlotCount; ++from) {
            if (Registry::GetMergeSlotLevel(from) == level) {
                AnimateDrag(MergeSlotsScene::PadPosition(from), MergeSlotsScene::PadPosition(to),
                            &FingerBehaviour::AnimateMergeTutorial);
                return;
            }
        }
    }
}

// Each round presses slowly for 0.8 s, then Rest snaps the hand back to full size before the next.
void FingerBehaviour::AnimateSlotPurchaseTutorial() {
    Rest(MergeSlotsScene::PadPosition(kFirstLockedPad));
    engine::TransformTweens::Scale(tweens_, fingerTransform, kPressedScale, kSlowPressSeconds)
        .SetEase(kEase)
        .OnComplete([this] { AnimateSlotPurchaseTutorial(); });
}

// One round of a drag: the hand shrinks for 0.2 s as if pressing, and the move, delayed by the
// same time, then takes 1 s. The hand stays pressed along the way, until the next round's Rest
// restores its size and start. The again argument is the step method to call for that round, which
// lets it choose new end points.
void FingerBehaviour::AnimateDrag(glm::vec3 from, glm::vec3 to, void (FingerBehaviour::*again)()) {
    Rest(from);
    engine::TransformTweens::Scale(tweens_, fingerTransform, kPressedScale, kPressSeconds).SetEase(kEase);
    engine::TransformTweens::Move(tweens_, transform(), to, kDragSeconds)
        .SetDelay(kPressSeconds)
        .SetEase(kEase)
        .OnComplete([this, again] { (this->*again)(); });
}

void FingerBehaviour::Rest(glm::vec3 at) {
    fingerTransform.localScale(glm::vec3(1.0F));
    transform().position(at);
}

void FingerBehaviour::Pulse(engine::Transform& hand) {
    // Restarted from the rest pose, so entering the step again never stacks pulses.
    tweens_.Kill(&hand);
    hand.localScale(glm::vec3(1.0F));
    // Swings between full size and 0.8 through the tween's own loops, so it needs no completion
    // callback as the board steps do.
    engine::TransformTweens::Scale(tweens_, hand, kPressedScale, kPulseSeconds)
        .SetEase(kEase)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
