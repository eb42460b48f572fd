/*
 * Lets the start prompt pulse for two seconds and records the largest and smallest scale it
 * reaches. From a scale of 2 the peak must be 2 * 1.2 = 2.4, and the tween must still be running
 * at the end.
 */
#include "level/TapToStartBehaviour.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "level/Extentions.h"
#include "support/TestWorld.h"

namespace {

TEST(TapToStartBehaviour, PulsesBetweenItsScaleAndOnePointTwoTimesItForEver) {
    TestWorld world;
    engine::SceneObject& prompt = world.engine().scene().CreateObject("TapToStart");
    prompt.transform().localScale(glm::vec3(2.0F));
    prompt.AddBehaviour<TapToStartBehaviour>(world.engine().tweens());

    float highest = 0.0F;
    float lowest_after_peak = 10.0F;
    for (int frame = 0; frame < 120; ++frame) {  // two seconds: two and a half pulses
        world.engine().RunFrame(engine::HeadlessBackend::kFrameSeconds);
        const float scale = prompt.transform().localScale().x;
        highest = std::max(highest, scale);
        // A pulse takes 0.8 s, or 48 frames, with its peak near frame 24. Waiting past frame 30
        // keeps the starting scale of 2 from passing for the return.
        if (frame > 30) {
            lowest_after_peak = std::min(lowest_after_peak, scale);
        }
    }
    EXPECT_NEAR(highest, 2.4F, 0.01F);
    EXPECT_NEAR(lowest_after_peak, 2.0F, 0.01F);
    EXPECT_EQ(prompt.transform().localScale().x, prompt.transform().localScale().z);
    EXPECT_TRUE(Extentions::IsTweening(world.engine().tweens(), prompt.transform()));
}

}  // namespace
