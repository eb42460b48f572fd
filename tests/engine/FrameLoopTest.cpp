/*
 * Drives FrameLoop with made-up frame lengths, so seconds of game time pass without waiting. A
 * frame advances scaled time, runs as many fixed steps as have accumulated, then the update
 * callbacks, the tweens and the late callbacks. Routines wait on the same scaled clock. The tests
 * count callback runs, log their order and capture stderr, where a callback or routine that throws
 * is reported instead of ending the loop.
 */
#include "engine/detail/FrameLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/TransformTweens.h"
#include "engine/time/WaitForSeconds.h"

namespace engine {
namespace {

// Not a multiple of the 0.02 s fixed step, so the remainder carried between frames matters.
constexpr float kFrame = 1.0F / 60.0F;

TEST(FrameLoopTest, AccumulatesFixedStepsAcrossFrames) {
    FrameLoop loop;
    int steps = 0;
    loop.AddCallback(FramePhase::FixedUpdate, "count", [&] { ++steps; });

    std::vector<int> per_frame;
    for (int frame = 0; frame < 6; ++frame) {
        loop.RunFrame(kFrame);
        per_frame.push_back(loop.lastFixedSteps());
    }
    // 0.1 s of frames holds exactly five 0.02 s steps, one frame in six going without.
    EXPECT_EQ(steps, 5);
    // The remainders explain the pattern: 0.0167 s is too short for a step, 0.0333 s gives one and
    // leaves 0.0133 s, and so on until the sixth frame brings the carry back to exactly 0.02 s.
    // Rounding must not lose that last step.
    EXPECT_EQ(per_frame, (std::vector<int>{0, 1, 1, 1, 1, 1}));

    // Over a long run the count must not drift from elapsed time / step.
    for (int frame = 0; frame < 594; ++frame) {
        loop.RunFrame(kFrame);
    }
    // 600 frames make 10 s, and 10 / 0.02 is 500.
    EXPECT_EQ(steps, 500);
}

TEST(FrameLoopTest, ScaledTimeDrivesFixedStepsAndALongFrameIsCapped) {
    FrameLoop loop;
    // A scale of zero stops scaled time and the fixed steps, while unscaled time still moves on by
    // the frame's 0.5 s.
    loop.time().timeScale(0.0F);
    loop.RunFrame(0.5F);
    EXPECT_EQ(loop.lastFixedSteps(), 0);
    EXPECT_FLOAT_EQ(loop.time().unscaledTime(), 0.5F);
    EXPECT_FLOAT_EQ(loop.time().time(), 0.0F);

    loop.time().timeScale(1.0F);
    // Ten seconds would be 500 fixed steps, far more than the cap lets through.
    loop.RunFrame(10.0F);
    EXPECT_EQ(loop.lastFixedSteps(), FrameLoop::kMaxFixedStepsPerFrame);
    // The stall's excess is dropped rather than replayed in later frames.
    loop.RunFrame(kFrame);
    EXPECT_LE(loop.lastFixedSteps(), 1);
}

TEST(FrameLoopTest, RunsPhasesInOrderAndSurvivesAThrowingCallback) {
    FrameLoop loop;
    std::vector<std::string> order;
    // Registered ahead of the earlier phases to show that the phase decides the order, not
    // registration. The throwing callback likewise precedes "update" within one phase, to show
    // that the rest of the phase still runs.
    loop.AddCallback(FramePhase::LateUpdate, "late", [&] { order.push_back("late"); });
    loop.AddCallback(FramePhase::Update, "bad", [] { throw std::runtime_error("broken system"); });
    loop.AddCallback(FramePhase::Update, "update", [&] { order.push_back("update"); });
    loop.AddCallback(FramePhase::FixedUpdate, "fixed", [&] {
        order.push_back("fixed");
        EXPECT_FLOAT_EQ(loop.time().deltaTime(), 0.02F);
    });
    // Lasting 1 s, the tween is still live in both 0.02 s frames and so logs a step in each.
    loop.tweens().Float(
        &order, [] { return 0.0F; }, [&](float) { order.push_back("tween"); }, 1.0F, 1.0F);

    testing::internal::CaptureStderr();
    loop.RunFrame(0.02F);
    loop.RunFrame(0.02F);
    // Two identical lines: a callback that throws stays registered and runs again in the next
    // frame.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "bad failed: broken system\nbad failed: broken system\n");
    // Made before the first frame, the tween steps from that frame on.
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "update", "tween", "late", "fixed", "update", "tween",
                                               "late"}));
}

TEST(FrameLoopTest, CallbacksCanAddAndRemoveCallbacksWhileRunning) {
    FrameLoop loop;
    int added_runs = 0;
    int self_removing_runs = 0;
    // Declared on its own so the lambda can capture it by reference; the id is filled in when
    // AddCallback returns, before any frame runs.
    FrameLoop::CallbackId self = 0;
    self = loop.AddCallback(FramePhase::Update, "self", [&] {
        ++self_removing_runs;
        loop.RemoveCallback(self);
        // Adding this many makes it likely that the callback storage has to grow while one of its
        // callbacks is still running.
        for (int i = 0; i < 64; ++i) {
            loop.AddCallback(FramePhase::Update, "added", [&] { ++added_runs; });
        }
    });
    loop.RunFrame(kFrame);
    // Callbacks added during a frame wait for the next one. The total then is 64 and not 128,
    // because the adding callback removed itself.
    EXPECT_EQ(added_runs, 0);
    loop.RunFrame(kFrame);
    EXPECT_EQ(self_removing_runs, 1);
    EXPECT_EQ(added_runs, 64);
}

Routine CountAfterWaits(int& counter, int waits, float seconds);

// The tween targets the object's transform and the routine is owned by a behaviour on the object,
// so destroying the object has to end both. The 60 frames afterwards run past the routine's 0.5 s
// wait, so a survivor would raise the counter.
TEST(FrameLoopTest, DestroyingAnObjectStopsTweensAndRoutinesOfItsParts) {
    FrameLoop loop;
    SceneObject& object = loop.scene().CreateObject("pop");
    Behaviour& owner = object.AddBehaviour<Behaviour>();
    int counter = 0;
    engine::TransformTweens::Scale(loop.tweens(), object.transform(), 2.0F, 1.0F);
    loop.routines().Start(CountAfterWaits(counter, 1, 0.5F), &owner);
    loop.RunFrame(kFrame);
    loop.scene().Destroy(object);
    loop.RunFrame(kFrame);
    EXPECT_EQ(loop.tweens().liveCount(), 0U);
    EXPECT_EQ(loop.routines().runningCount(), 0U);
    // A freed target must never be written again (the sanitizer build checks).
    for (int frame = 0; frame < 60; ++frame) {
        loop.RunFrame(kFrame);
    }
    EXPECT_EQ(counter, 0);
}

// Adds one to the counter after all the waits, not one per wait. The coroutine keeps a reference
// to the counter, so the counter must still exist whenever the routine is resumed.
Routine CountAfterWaits(int& counter, int waits, float seconds) {
    for (int i = 0; i < waits; ++i) {
        co_await WaitForSeconds{seconds};
    }
    ++counter;
}

TEST(RoutineRunnerTest, WaitsInScaledSecondsCountedFromTheFrameItStarted) {
    FrameLoop loop;
    int counter = 0;
    // Moves the clock off zero first, so a wait measured from time zero instead of from the start
    // would end a frame early.
    loop.RunFrame(kFrame);
    // Four waits of 0.5 s are 30 frames each, 120 in all. If each wait overran by one frame, the
    // routine would end at frame 124 instead.
    loop.routines().Start(CountAfterWaits(counter, 4, 0.5F));
    loop.RunFrame(kFrame);
    // Half a second later a second sequence starts alongside.
    for (int frame = 1; frame < 30; ++frame) {
        loop.RunFrame(kFrame);
    }
    loop.routines().Start(CountAfterWaits(counter, 4, 0.5F));
    for (int frame = 30; frame < 119; ++frame) {
        loop.RunFrame(kFrame);
    }
    EXPECT_EQ(counter, 0);
    loop.RunFrame(kFrame);  // 120 frames = 2 s after the first start
    EXPECT_EQ(counter, 1);
    // The second routine started 30 frames after the first, so it has run 90 frames here; 29 more
    // leave it one short.
    for (int frame = 0; frame < 29; ++frame) {
        loop.RunFrame(kFrame);
    }
    EXPECT_EQ(counter, 1);
    loop.RunFrame(kFrame);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(loop.routines().runningCount(), 0U);

    // Paused time holds a wait.
    loop.routines().Start(CountAfterWaits(counter, 1, 0.1F));
    loop.time().timeScale(0.0F);
    // 100 frames are about 1.7 s of unscaled time, well past the 0.1 s wait.
    for (int frame = 0; frame < 100; ++frame) {
        loop.RunFrame(kFrame);
    }
    EXPECT_EQ(counter, 2);
}

// The wait puts the throw inside a later frame. Thrown during Start, it would come before stderr
// is captured.
Routine Throws() {
    co_await WaitForSeconds{0.0F};
    throw std::runtime_error("routine broke");
}

TEST(RoutineRunnerTest, StopsRoutinesAndReportsOneThatThrows) {
    FrameLoop loop;
    int counter = 0;
    const auto id = loop.routines().Start(CountAfterWaits(counter, 1, 0.1F));
    EXPECT_TRUE(loop.routines().IsRunning(id));
    loop.routines().Stop(id);
    EXPECT_FALSE(loop.routines().IsRunning(id));

    loop.routines().Start(Throws());
    testing::internal::CaptureStderr();
    // Ten frames are about 0.17 s, long enough for the stopped routine's 0.1 s wait to have ended
    // and raised the counter.
    for (int frame = 0; frame < 10; ++frame) {
        loop.RunFrame(kFrame);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Routine failed: routine broke\n");
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(loop.routines().runningCount(), 0U);
}

}  // namespace
}  // namespace engine
