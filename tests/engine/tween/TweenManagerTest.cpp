/*
 * Steps tweens through fixed 1/60 s frames and compares the values they write with figures worked
 * out by hand for that moment. The fixture owns one clock shared by a scene and a tween manager,
 * so a test starts tweens, advances whole frames, then reads the target back. Targets are
 * identified by address, which is how the tests ask whether something is still moving or kill it.
 * Curves and easings are also checked directly, without a clock.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/EulerAngles.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransformTweens.h"
#include "engine/time/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/ColourTweens.h"
#include "engine/tween/detail/Easing.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformTweens.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0F / 60.0F;

// Member order matters here: the scene and the manager both take the clock in their constructors,
// so it is declared first, and transform_ refers to an object that the scene has to create
// beforehand.
class TweenManagerTest : public ::testing::Test {
  protected:
    // Starts frames until n have been stepped by the tweens.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the update, so each Update works with the frame that has just
            // begun. Six passes advance 0.1 s.
            time_.BeginFrame(kFrame);
            tweens_.Update();
        }
    }

    Time time_;
    Scene scene_{time_};
    TweenManager tweens_{time_};
    Transform& transform_ = scene_.CreateObject("target").transform();
    float value_ = 0.0F;

    // The address of value_ is the key for IsTweening and Kill, while the two lambdas do the
    // reading and writing. The start comes from the getter, so whatever value_ holds shapes the
    // run.
    Tween& FloatTween(float to, float duration) {
        return tweens_.Float(
            &value_, [this] { return value_; }, [this](float v) { value_ = v; }, to, duration);
    }
};

TEST_F(TweenManagerTest, DelayedTweenStartsFromTheValueWhenItsDelayEnds) {
    // Two moves started together, the second delayed until the first is done.
    TransformTweens::LocalMove(tweens_, transform_, {1, 0, 0}, 0.2F).SetEase(Ease::Linear);
    // The target repeats x = 1 so that the start point shows. Had the start been taken at
    // creation, x would run from 0 again and stand near 0.5 halfway through, instead of staying at
    // 1.
    TransformTweens::LocalMove(tweens_, transform_, {1, 0, 5}, 1.0F).SetEase(Ease::Linear).SetDelay(0.2F);

    Frames(6);  // 0.1 s
    EXPECT_NEAR(transform_.localPosition().x, 0.5F, 1e-4F);
    EXPECT_NEAR(transform_.localPosition().z, 0.0F, 1e-4F);
    Frames(6);  // 0.2 s: the first has ended, the second begins from (1, 0, 0)
    EXPECT_NEAR(transform_.localPosition().x, 1.0F, 1e-4F);
    Frames(30);  // 0.7 s
    // 0.7 s less the 0.2 s delay is half of the 1 s move, hence z = 2.5.
    EXPECT_NEAR(transform_.localPosition().z, 2.5F, 1e-3F);
    EXPECT_NEAR(transform_.localPosition().x, 1.0F, 1e-4F);
    EXPECT_TRUE(tweens_.IsTweening(&transform_));
    Frames(30);  // 1.2 s
    EXPECT_NEAR(transform_.localPosition().z, 5.0F, 1e-4F);
    EXPECT_FALSE(tweens_.IsTweening(&transform_));
}

TEST_F(TweenManagerTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        int loops;
        float at_half_cycle_two;
        float end;
    };
    const Case cases[] = {
        {LoopType::Restart, 2, 0.5F, 1.0F},
        {LoopType::Yoyo, 2, 0.5F, 0.0F},
        {LoopType::Yoyo, 3, 0.5F, 1.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        // The tween starts from the current value, and the previous case may have left 1 behind.
        value_ = 0.0F;
        int completions = 0;
        FloatTween(1.0F, 0.5F).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        Frames(20);  // 0.333 s into the first cycle
        EXPECT_NEAR(value_, 2.0F / 3.0F, 1e-4F);
        Frames(25);  // 0.75 s: halfway through the second cycle
        EXPECT_NEAR(value_, c.at_half_cycle_two, 1e-4F);
        // 45 frames have run, so two loops need 15 more to reach 1 s, and three need 45 more to
        // reach 1.5 s. An even Yoyo count ends at the start value, an odd one at the target.
        Frames(15 + 30 * (c.loops - 2));  // the end of the last cycle
        EXPECT_NEAR(value_, c.end, 1e-4F);
        EXPECT_EQ(completions, 1);
        Frames(60);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenManagerTest, EndlessBackAndForthPulseNeverCompletes) {
    bool completed = false;
    TransformTweens::Scale(tweens_, transform_, 1.2F, 0.4F)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .OnComplete([&] { completed = true; });
    Frames(24);  // 0.4 s: at the peak
    EXPECT_NEAR(transform_.localScale().x, 1.2F, 1e-4F);
    // With the first 24 frames this makes 1000 half-cycles, an even number, so the scale is back
    // at 1. The looser tolerance leaves room for rounding over about 400 s of small steps.
    Frames(24 * 999);  // an odd number of half-cycles later: back at the start
    EXPECT_NEAR(transform_.localScale().x, 1.0F, 1e-3F);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(tweens_.IsTweening(&transform_));
}

TEST_F(TweenManagerTest, KillStopsWhereItStandsWithoutCompletion) {
    bool completed = false;
    const TweenHandle first =
        FloatTween(60.0F, 1.0F).SetEase(Ease::Linear).OnComplete([&] { completed = true; }).handle();
    TransformTweens::Scale(tweens_, transform_, 3.0F, 1.0F);
    Frames(30);
    EXPECT_TRUE(tweens_.IsPlaying(first));
    // Just one tween has value_ as its target, so the count is 1, and the scale tween on the other
    // target keeps running.
    EXPECT_EQ(tweens_.Kill(&value_), 1);
    EXPECT_FALSE(tweens_.IsPlaying(first));
    EXPECT_FALSE(tweens_.IsTweening(&value_));
    EXPECT_TRUE(tweens_.IsTweening(&transform_));
    Frames(60);
    EXPECT_NEAR(value_, 30.0F, 1e-3F);
    EXPECT_FALSE(completed);

    // A new tween may reuse the old one's slot; the old handle must not name it.
    const TweenHandle second = FloatTween(0.0F, 1.0F).handle();
    EXPECT_FALSE(tweens_.IsPlaying(first));
    EXPECT_FALSE(tweens_.Kill(first));
    EXPECT_TRUE(tweens_.IsPlaying(second));
    // Restarting from a killed tween's value over a full duration.
    Frames(30);
    // The new tween runs from the 30 left by the kill down to 0, and 30 frames are half its
    // duration.
    EXPECT_NEAR(value_, 30.0F - 30.0F * Easing::Evaluate(Tween::kDefaultEase, 0.5F), 1e-3F);
}

TEST_F(TweenManagerTest, CompletionsRunInStartOrderAndMayChainTweens) {
    std::vector<std::string> order;
    FloatTween(1.0F, 0.5F).OnComplete([&] {
        order.push_back("a");
        // A callback sees its own target idle and can start the next step on it.
        EXPECT_FALSE(tweens_.IsTweening(&value_));
        // Started from inside a completion, while the manager is still updating. value_ is exactly
        // 1 after this frame, so the chained tween adds no movement until the next one, then needs
        // its full 30 frames.
        FloatTween(2.0F, 0.5F).OnComplete([&] { order.push_back("chained"); });
    });
    TransformTweens::Scale(tweens_, transform_, 2.0F, 0.5F).OnComplete([&] { order.push_back("b"); });
    Frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(value_, 1.0F);
    Frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "chained"}));
    EXPECT_FLOAT_EQ(value_, 2.0F);
}

TEST_F(TweenManagerTest, SingleCoordinateAndRotationTweensLeaveTheRestAlone) {
    transform_.position({1, 2, 3});
    transform_.localEulerAngles({90, 0, 0});
    TransformTweens::MoveAxis(tweens_, transform_, 1, 5.0F, 0.5F);
    // Both axis tweens run at once on one transform. If either wrote the whole position, it would
    // overwrite the other's coordinate or disturb z, which must stay 3.
    TransformTweens::MoveAxis(tweens_, transform_, 0, -1.0F, 0.5F);
    TransformTweens::Rotate(tweens_, transform_, {110, 0, 0}, 0.5F).SetEase(Ease::Linear);
    // Compared as orientations: past 90 degrees of pitch the angles decompose differently.
    const auto forward_at = [](float pitch) {
        return EulerAngles::ToQuaternion({pitch, 0, 0}) * glm::vec3(0, 0, 1);
    };
    Frames(15);
    EXPECT_NEAR(glm::distance(transform_.forward(), forward_at(100.0F)), 0.0F, 1e-4F);
    Frames(15);
    EXPECT_NEAR(transform_.position().x, -1.0F, 1e-5F);
    EXPECT_NEAR(transform_.position().y, 5.0F, 1e-5F);
    EXPECT_NEAR(transform_.position().z, 3.0F, 1e-5F);
    EXPECT_NEAR(glm::distance(transform_.forward(), forward_at(110.0F)), 0.0F, 1e-4F);
}

TEST_F(TweenManagerTest, CurveShapesProgressAndMaySpringBack) {
    // Up to full at mid-time, back to rest at the end.
    const AnimationCurve curve(
        {{0.0F, 0.0F, 0.0F, 0.0F}, {0.5F, 1.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F, 0.0F}});
    // Driven from 0 whatever the value holds, as a fresh dent of a face is.
    value_ = 70.0F;
    tweens_
        .Float(
            &value_, [this](float v) { value_ = v; }, 0.0F, 100.0F, 1.0F)
        .SetEase(curve);
    Frames(15);
    // A quarter of the way in is the middle of the first key span. With flat tangents the curve is
    // at 0.5 there, giving 50.
    EXPECT_NEAR(value_, 50.0F, 1e-2F);
    Frames(15);
    EXPECT_NEAR(value_, 100.0F, 1e-3F);
    Frames(30);
    // The curve's last key decides the resting value, so a finished tween ends at 0 here and not
    // at its nominal target of 100.
    EXPECT_NEAR(value_, 0.0F, 1e-3F);
    EXPECT_EQ(tweens_.liveCount(), 0U);
}

TEST_F(TweenManagerTest, AThrowingSetterEndsOnlyItsTween) {
    tweens_.Float(
        &value_, [] { return 0.0F; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0F, 1.0F);
    TransformTweens::Scale(tweens_, transform_, 2.0F, 0.1F);
    testing::internal::CaptureStderr();
    Frames(10);
    // The exact match shows the message was printed once over ten frames, so the failed tween was
    // dropped after its first throw. The scale tween needs six frames and still finishes.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Tween failed: bad setter\n");
    EXPECT_FLOAT_EQ(transform_.localScale().x, 2.0F);
    EXPECT_EQ(tweens_.liveCount(), 0U);
}

TEST(AnimationCurveTest, HermiteUsesTheTangentsAndHoldsOutsideTheKeys) {
    const AnimationCurve linear = AnimationCurve::Linear();
    const AnimationCurve smooth = AnimationCurve::EaseInOut();
    const AnimationCurve steep({{0.0F, 0.0F, 0.0F, 4.0F}, {2.0F, 1.0F, 0.0F, 0.0F}});
    for (float t : {0.1F, 0.25F, 0.5F, 0.9F}) {
        EXPECT_NEAR(linear.Evaluate(t), t, 1e-6F);
        EXPECT_NEAR(smooth.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6F);
    }
    // Slope 4 per second at the start of a 2 s span.
    EXPECT_NEAR(steep.Evaluate(0.001F) / 0.001F, 4.0F, 1e-2F);
    EXPECT_FLOAT_EQ(steep.Evaluate(-1.0F), 0.0F);
    EXPECT_FLOAT_EQ(steep.Evaluate(3.0F), 1.0F);
    // A curve with no keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5F), 0.0F);
}

TEST(EasingTest, EveryEaseRunsFromZeroToOne) {
    for (Ease ease : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                      Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::OutBack}) {
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0F), 0.0F, 1e-5F);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0F), 1.0F, 1e-5F);
    }
    // The end points alone can't tell one ease from another, so this pins the shape of one: about
    // 0.146 at a quarter.
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutSine, 0.25F), (1.0F - std::cos(0.25F * 3.14159265F)) / 2.0F,
                1e-5F);
}

TEST_F(TweenManagerTest, AFadeDrivesTheAlphaAloneAndAnAnchorTweenTheAnchoredPosition) {
    SceneObject& panel = scene_.CreateObject("panel");
    auto& rect = panel.AddBehaviour<RectTransform>();
    auto& image = panel.AddBehaviour<Image>();
    image.color({0.2F, 0.4F, 0.6F, 1.0F});
    // The image and the rectangle sit on the same object but are separate targets, so each is
    // tracked on its own.
    ColourTweens::Fade(tweens_, image, 0.0F, 0.5F).SetEase(Ease::Linear);
    RectTransformTweens::AnchorPos(tweens_, rect, {100.0F, -40.0F}, 0.5F).SetEase(Ease::Linear);

    Frames(15);  // a quarter second
    EXPECT_NEAR(image.color().a, 0.5F, 1e-4F);
    EXPECT_NEAR(image.color().r, 0.2F, 1e-6F);
    EXPECT_NEAR(rect.anchoredPosition().x, 50.0F, 1e-3F);
    EXPECT_NEAR(rect.anchoredPosition().y, -20.0F, 1e-3F);
    Frames(15);
    // Exact comparison: the last step has to land on the end value with no rounding residue, and
    // red, green and blue must come through untouched.
    EXPECT_EQ(image.color(), glm::vec4(0.2F, 0.4F, 0.6F, 0.0F));
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(100.0F, -40.0F));
    EXPECT_FALSE(tweens_.IsTweening(&image));
    EXPECT_FALSE(tweens_.IsTweening(&rect));
}

}  // namespace
}  // namespace engine
