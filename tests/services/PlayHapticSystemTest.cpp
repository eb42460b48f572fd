/*
 * Checks how haptic requests are limited to one per time window, using the real timer, play and
 * cleanup systems with a recording device. A handled request starts the timer at 0.2 s, and
 * requests made while it is above zero are dropped. The timer system runs ahead of the play
 * system, so a frame's time is counted off before its requests are judged.
 */
#include "services/PlayHapticSystem.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "generated/HapticCleanupSystems.h"
#include "persistence/Registry.h"
#include "services/HapticTimerSystem.h"
#include "support/TestWorld.h"

namespace {

constexpr float kFrame = 0.05F;

struct Request {
    int frame;  // frames are kFrame apart
    bool vibrationOn = true;
};

// Runs the haptic systems in pipeline order over frames of kFrame with requests at
// the given frames, and answers how many patterns reached the device.
int Played(const std::vector<Request>& requests, int frames = 10) {
    TestWorld world;
    world.systems().Add<HapticTimerSystem>(world.contexts(), world.engine().time());
    world.systems().Add<PlayHapticSystem>(world.contexts(), world.engine().haptics());
    world.systems().Add<HapticCleanupSystems>(world.contexts());
    for (int frame = 0; frame < frames; ++frame) {
        for (const Request& request : requests) {
            if (request.frame == frame) {
                // The setting is stored, not carried by the request, so it holds for later frames
                // too and the last request of a frame decides for that whole frame.
                Registry::VibrationOn(request.vibrationOn);
                world.contexts().haptic().CreateEntity()->AddHapticRequest(engine::HapticPreset::LightImpact);
            }
        }
        world.Frame(kFrame);
    }
    // Handled requests are gone; only the timer entity stays.
    EXPECT_LE(world.contexts().haptic().count(), 1);
    return static_cast<int>(world.backend().haptics().played().entries().size());
}

TEST(PlayHapticSystem, PlaysAtMostOneRequestPerWindowAndDropsTheRest) {
    struct Case {
        const char* name;
        std::vector<Request> requests;
        int played;
    };
    // At 0.05 s a frame, frame 3 still has 0.2 - 0.15 = 0.05 s left and frame 5 is past the end.
    // No case uses frame 4, where the countdown lands on about zero and rounding would decide.
    const Case cases[] = {
        {"the first request of a run plays", {{0}}, 1},
        {"two in one frame: only the first plays", {{0}, {0}}, 1},
        {"0.1 s after a played one: dropped", {{0}, {2}}, 1},
        {"0.25 s after a played one: plays", {{0}, {5}}, 2},
        {"a dropped request does not extend the window", {{0}, {3}, {5}}, 2},
        {"vibration off: consumed silently", {{0, false}}, 0},
        {"vibration off still opens the window", {{0, false}, {2, true}}, 0},
        {"after a silenced request's window, the next plays", {{0, false}, {5, true}}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Played(c.requests), c.played) << c.name;
    }
}

TEST(PlayHapticSystem, PlaysTheRequestedPresetAndTheTimerCountsDownInPlace) {
    TestWorld world;
    HapticTimerSystem timer_system(world.contexts(), world.engine().time());
    PlayHapticSystem play_system(world.contexts(), world.engine().haptics());
    world.contexts().haptic().CreateEntity()->AddHapticRequest(engine::HapticPreset::HeavyImpact);
    // The cast selects the interface's Execute, which takes no arguments.
    static_cast<ecs::IExecuteSystem&>(play_system).Execute();
    ASSERT_EQ(world.backend().haptics().played().entries().size(), 1U);
    EXPECT_EQ(world.backend().haptics().played().entries()[0], engine::HapticPreset::HeavyImpact);

    HapticEntity* timer = world.contexts().haptic().hapticTimerEntity();
    ASSERT_NE(timer, nullptr);
    const HapticTimerComponent* component = &timer->hapticTimer();
    world.engine().time().BeginFrame(0.15F);
    timer_system.Execute();
    // The window opened at 0.2 s, and 0.2 - 0.15 leaves 0.05.
    EXPECT_NEAR(timer->hapticTimer().Timer, 0.05F, 1e-6F);
    // Written into the same component object: no replace, so no change event.
    EXPECT_EQ(&timer->hapticTimer(), component);
    world.engine().time().BeginFrame(0.15F);
    timer_system.Execute();
    // The last step is not clamped: 0.05 - 0.15 gives -0.1, which counts as free.
    EXPECT_NEAR(timer->hapticTimer().Timer, -0.1F, 1e-6F);
    // A free timer stays where it ended.
    timer_system.Execute();
    // The frame time is still 0.15 s, so counting on would have given -0.25.
    EXPECT_NEAR(timer->hapticTimer().Timer, -0.1F, 1e-6F);
}

}  // namespace
