/*
 * Steps a GameRunner over a headless backend and checks the rules of its loop: start-ups, frame
 * limit, pausing, saving on focus loss and quit, input delivery and the console keys. A test
 * queues events or key presses on the backend, then runs the runner, which hands what was queued
 * to the next frame. The limit given to Run is a total on the runner's own frame count, so a test
 * that calls it again, or after StepFrame, has to ask for a higher number. Saves are seen through
 * a counter that the store raises.
 */
#include "app/GameRunner.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/debug/DebugConsole.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "support/CheckpointCountingStore.h"
#include "support/EveryFrame.h"

namespace {

// Members are built in this order and destroyed in reverse: the counter and the backend must be
// there before the engine that is given them, and the engine before the runner.
struct RunnerFixture : testing::Test {
    int checkpoints = 0;
    engine::HeadlessBackend backend;
    engine::Engine engine{backend, std::make_unique<CheckpointCountingStore>(checkpoints), 1};
    GameRunner runner{backend, engine};
};

}  // namespace

TEST_F(RunnerFixture, RunsTheStartUpOnceThenTheAskedNumberOfSixtiethFrames) {
    // Holding frame numbers instead of a count shows both facts at once: {0} means one start-up,
    // made before the first frame was counted.
    std::vector<int> started_at_frame;
    runner.AddStartUp(
        [&](engine::Engine& running) { started_at_frame.push_back(running.time().frameCount()); });
    EXPECT_EQ(runner.Run(600), 0);
    EXPECT_EQ(started_at_frame, std::vector<int>{0});
    EXPECT_EQ(runner.frames(), 600);
    EXPECT_EQ(engine.time().frameCount(), 600);
    // 600 frames of 1/60 s make 10 s; the tolerance takes up the rounding of 600 float additions.
    EXPECT_NEAR(engine.time().time(), 10.0f, 1e-3f);
    EXPECT_EQ(checkpoints, 1);  // on the way out
}

TEST_F(RunnerFixture, LosingFocusPausesTimeAndSavesUntilFocusReturns) {
    ASSERT_EQ(runner.Run(10), 0);
    const float before = engine.time().time();
    const int checkpoints_before = checkpoints;

    backend.Queue({.focusLost = true});
    // Ten more frames, not twenty, since ten have already run. The focus loss arrives in the first
    // of them, so the clock must stand at exactly the old value.
    ASSERT_EQ(runner.Run(20), 0);
    EXPECT_TRUE(runner.paused());
    EXPECT_EQ(engine.time().time(), before);
    EXPECT_EQ(checkpoints, checkpoints_before + 2);  // the focus loss, then the way out

    backend.Queue({.focusGained = true});
    // One single frame: time has to move again in the same frame that brings the focus back.
    ASSERT_EQ(runner.Run(21), 0);
    EXPECT_FALSE(runner.paused());
    EXPECT_GT(engine.time().time(), before);
}

TEST_F(RunnerFixture, QuitEndsTheRunBeforeTheFrameLimitAndSaves) {
    backend.Queue({.quit = true});
    EXPECT_EQ(runner.Run(600), 0);
    EXPECT_EQ(runner.frames(), 0);
    EXPECT_EQ(checkpoints, 1);
}

TEST_F(RunnerFixture, QueuedHeadlessInputArrivesInTheNextFrameInOrder) {
    int start_ups = 0;
    runner.AddStartUp([&](engine::Engine&) { ++start_ups; });
    struct Seen {
        bool down, held, up, k;
        glm::vec2 at;
    };
    std::vector<Seen> seen;
    // Sampled from inside the frame, because a press or release shows for one frame and would be
    // missed between steps.
    engine.scene().CreateObject("Sampling").AddBehaviour<EveryFrame>([&] {
        const engine::Input& input = engine.input();
        seen.push_back({input.GetPointerDown(), input.GetPointer(), input.GetPointerUp(),
                        input.GetKeyDown(engine::Key::K), input.pointerPosition()});
    });

    backend.QueuePointerPress({100, 200});
    backend.QueueKeyPress(engine::Key::K);
    ASSERT_TRUE(runner.StepFrame());
    backend.QueuePointerMove({150, 250});
    ASSERT_TRUE(runner.StepFrame());
    backend.QueuePointerRelease({160, 260});
    ASSERT_TRUE(runner.StepFrame());
    ASSERT_TRUE(runner.StepFrame());
    // Four frames were stepped by hand, so this runs one more. It also shows that StepFrame and
    // Run share one start-up.
    ASSERT_EQ(runner.Run(5), 0);

    EXPECT_EQ(start_ups, 1);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(seen[0].down && seen[0].held && seen[0].k);
    EXPECT_EQ(seen[0].at, glm::vec2(100, 200));
    EXPECT_TRUE(!seen[1].down && seen[1].held && !seen[1].k);
    EXPECT_EQ(seen[1].at, glm::vec2(150, 250));
    EXPECT_TRUE(seen[2].up && !seen[2].held);
    EXPECT_EQ(seen[2].at, glm::vec2(160, 260));
    EXPECT_TRUE(!seen[3].up && !seen[3].down && !seen[3].k);  // nothing is delivered twice
}

TEST_F(RunnerFixture, EscapePausesUntilPressedAgainAndAPlayersPauseOutlastsAFocusChange) {
    // The key and the events land in the same frame. A failing ASSERT in here leaves the lambda,
    // not the test.
    const auto escape_then = [&](engine::IBackend::Events events) {
        backend.QueueKeyPress(engine::Key::Escape);
        backend.Queue(events);
        ASSERT_TRUE(runner.StepFrame());
    };
    ASSERT_TRUE(runner.StepFrame());
    const float before = engine.time().time();

    escape_then({});
    EXPECT_TRUE(runner.paused());
    ASSERT_EQ(runner.Run(10), 0);
    EXPECT_EQ(engine.time().time(), before);

    // Away and back: still paused, since the player asked for it.
    backend.Queue({.focusLost = true});
    ASSERT_TRUE(runner.StepFrame());
    backend.Queue({.focusGained = true});
    ASSERT_TRUE(runner.StepFrame());
    EXPECT_TRUE(runner.paused());

    escape_then({});
    EXPECT_FALSE(runner.paused());
    // The clock already ran in the frame that brought the Escape.
    EXPECT_GT(engine.time().time(), before);

    // Paused by a focus loss, Escape plays on as well.
    backend.Queue({.focusLost = true});
    ASSERT_TRUE(runner.StepFrame());
    escape_then({});
    EXPECT_FALSE(runner.paused());
}

TEST_F(RunnerFixture, TheConsoleKeysShowAndHideItOnlyOnceTheGameStartedItAndFramesAreTimedThroughPauses) {
    engine::DebugConsole& console = engine.debugConsole();
    backend.QueueKeyPress(engine::Key::Backquote);
    ASSERT_TRUE(runner.StepFrame());
    EXPECT_FALSE(console.visible());

    console.Start();
    for (const engine::Key key : {engine::Key::Backquote, engine::Key::F1}) {
        backend.QueueKeyPress(key);
        ASSERT_TRUE(runner.StepFrame());
        EXPECT_TRUE(console.visible());
        backend.QueueKeyPress(key);
        ASSERT_TRUE(runner.StepFrame());
        EXPECT_FALSE(console.visible());
    }
    backend.QueueKeyPress(engine::Key::Escape);
    ASSERT_TRUE(runner.StepFrame());
    backend.QueueKeyPress(engine::Key::F1);
    ASSERT_TRUE(runner.StepFrame());
    EXPECT_TRUE(console.visible());  // while paused too
    // One frame before Start, four in the loop, then the Escape and F1 frames: paused frames and
    // those before the start are timed as well.
    EXPECT_EQ(console.frameTimes().count(), 7u);
    EXPECT_NEAR(console.frameTimes().averageFps(), 60.0f, 1e-2f);
}
