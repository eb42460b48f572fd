/*
 * Feeds pointer events to the engine's input and checks the sample that the input system writes
 * into the input context. Each fixture helper opens an input frame, reports at most one event and
 * steps the world, so one call is one frame. Two flags tell the phases apart: both set for a
 * press, PointerOn alone for a hold, neither for a release. Tests that put two events in one
 * frame, or skip the systems for a frame, use Begin and Run directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "support/TestWorld.h"

namespace {

class InputSystemTest : public ::testing::Test {
  protected:
    // Screen pixels, as the platform reports them.
    void Press(glm::vec2 at) {
        Begin().PointerPressed(at);
        Run();
    }
    void Move(glm::vec2 to) {
        Begin().PointerMoved(to);
        Run();
    }
    void Release(glm::vec2 at) {
        Begin().PointerReleased(at);
        Run();
    }
    void Idle() {
        Begin();
        Run();
    }

    engine::Input& Begin() {
        engine::Input& input = world.engine().input();
        input.BeginFrame();
        return input;
    }
    void Run() { world.Step(); }

    const InputComponent& Sample() { return world.contexts().input().input(); }

    void ExpectSample(glm::vec2 position, glm::vec2 diff, bool pointerOn, bool startOrEnd) {
        const InputComponent& input = Sample();
        EXPECT_EQ(input.MousePosition, glm::vec3(position, 0.0F));
        EXPECT_EQ(input.Diff, glm::vec3(diff, 0.0F));
        EXPECT_EQ(input.PointerOn, pointerOn);
        EXPECT_EQ(input.StartOrEnd, startOrEnd);
    }

    TestWorld world{TestWorld::Board(TestWorld::Systems::Input)};
};

TEST_F(InputSystemTest, PressHoldsAndReleaseAreEncodedAsThreePhases) {
    Press({100.0F, 200.0F});
    ExpectSample({100.0F, 200.0F}, {0.0F, 0.0F}, true, true);

    // The first hold reports the movement since the press, each later one its own frame's.
    Move({110.0F, 190.0F});
    // (110, 190) less the pressed (100, 200) gives (10, -10).
    ExpectSample({110.0F, 190.0F}, {10.0F, -10.0F}, true, false);
    Move({115.0F, 190.0F});
    ExpectSample({115.0F, 190.0F}, {5.0F, 0.0F}, true, false);
    // A held pointer that does not move is still a hold, with no movement.
    Idle();
    ExpectSample({115.0F, 190.0F}, {0.0F, 0.0F}, true, false);

    Release({120.0F, 180.0F});
    // The pointer moved by (5, -10) since the last sample, yet a release reports no movement.
    ExpectSample({120.0F, 180.0F}, {0.0F, 0.0F}, false, false);
}

TEST_F(InputSystemTest, EveryFrameOfAPressReplacesTheSampleAndIdleFramesAfterwardsDoNot) {
    const auto collector = world.contexts().input().CreateCollector(InputMatcher::Input());
    const auto replaced_in = [&](auto frame) {
        frame();
        const bool replaced = collector->count() == 1U;
        // Cleared after each frame, or a replacement would still be counted in the next one.
        collector->ClearCollectedEntities();
        return replaced;
    };
    EXPECT_TRUE(replaced_in([&] { Press({10.0F, 10.0F}); }));
    EXPECT_TRUE(replaced_in([&] { Move({10.0F, 10.0F}); }));
    EXPECT_TRUE(replaced_in([&] { Idle(); }));
    EXPECT_TRUE(replaced_in([&] { Release({10.0F, 10.0F}); }));
    EXPECT_FALSE(replaced_in([&] { Idle(); }));
    EXPECT_FALSE(replaced_in([&] { Idle(); }));
}

TEST_F(InputSystemTest, PressAndReleaseInOneFrameRecordThePressFirst) {
    engine::Input& input = Begin();
    input.PointerPressed({50.0F, 60.0F});
    input.PointerReleased({50.0F, 60.0F});
    Run();
    ExpectSample({50.0F, 60.0F}, {0.0F, 0.0F}, true, true);

    // No event is reported in this frame; the sample shows the release that the press held back.
    Idle();
    ExpectSample({50.0F, 60.0F}, {0.0F, 0.0F}, false, false);
}

TEST_F(InputSystemTest, AHoldWithoutAnEarlierSampleStartsWithoutMovement) {
    // The press happened before the systems ran (its frame was never sampled).
    Begin().PointerPressed({30.0F, 40.0F});
    // Move opens a second input frame, so this is a hold and no longer a press; without an earlier
    // sample to measure from, Diff stays zero.
    Move({35.0F, 45.0F});
    ExpectSample({35.0F, 45.0F}, {0.0F, 0.0F}, true, false);
}

TEST_F(InputSystemTest, NoPointerActivityWritesNoSample) {
    Idle();
    EXPECT_FALSE(world.contexts().input().hasInput());
}

}  // namespace
