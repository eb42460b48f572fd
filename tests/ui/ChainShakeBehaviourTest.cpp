/*
 * Plays a pop chain against the shake and flash three times: switched on, switched off in the
 * settings, and switched on with less motion asked of the screen. Each run sets the pop count
 * directly, steps whole frames, then reads the length of the camera's offset and whether the flash
 * object is active.
 */
#include "ui/ChainShakeBehaviour.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "persistence/Registry.h"
#include "support/TestWorld.h"

namespace {

TEST(ChainShakeBehaviour, EveryStepOfALongChainShakesAndFlashesOnceUnlessSwitchedOffOrAskedForLessMotion) {
    struct Case {
        bool shakeOn;
        bool reducedMotion;
        bool felt;
    };
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "switch " << c.shakeOn << ", less motion " << c.reducedMotion);
        TestWorld world(TestWorld::Options().AtStage(Stage::GameStage));
        // Registry is reached through static calls, so each case points it at its own world's
        // store before writing the switch.
        Registry::UseStore(world.engine().store());
        Registry::ScreenShakeOn(c.shakeOn);
        engine::Screen screen(1080, 1920, 400.0F);
        screen.reducedMotion(c.reducedMotion);
        GameEntity& camera = *world.game().CreateEntity();
        camera.AddCameraOffset(0.0F, glm::vec3(0.0F));
        engine::SceneObject& holder = world.scene().CreateObject("Flash");
        auto& flash = holder.AddBehaviour<engine::Image>();
        world.scene().CreateObject("Shake").AddBehaviour<ChainShakeBehaviour>(world.contexts(), screen, flash);

        const auto offset = [&] { return glm::length(camera.cameraOffset().Offset); };
        world.contexts().data().popCount().Value = ChainShakeBehaviour::kChainStep - 1;
        world.RunFrames(3);
        EXPECT_EQ(offset(), 0.0F) << "a short chain is not shaken";
        EXPECT_FALSE(holder.activeSelf());

        world.contexts().data().popCount().Value = ChainShakeBehaviour::kChainStep;
        world.RunFrames(2);
        EXPECT_EQ(offset() > 0.0F, c.felt);
        // Holds in all three cases: an unfelt step leaves 0, and a felt one may pass the reach by
        // half at most.
        EXPECT_LE(offset(), ChainShakeBehaviour::kShakeReach * 1.5F);
        EXPECT_EQ(holder.activeSelf(), c.felt) << "the flash";
        // It settles back exactly, and the same step is not felt twice.
        world.RunFrames(60);
        EXPECT_EQ(offset(), 0.0F);
        EXPECT_FALSE(holder.activeSelf());
        // The last count still inside the first step: were the step 10, this would be 19, and only
        // 20 would be felt again.
        world.contexts().data().popCount().Value = 2 * ChainShakeBehaviour::kChainStep - 1;
        world.RunFrames(2);
        EXPECT_EQ(offset(), 0.0F);
    }
}

}  // namespace
