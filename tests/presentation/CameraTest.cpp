/*
 * Drives a camera rig through its entity and checks what reaches the virtual cameras: priorities
 * from the selected index, offsets on the extensions, and lens values that are tweened or set
 * directly. A change is made on the entity, world.Step() delivers it to the rig, and engine frames
 * then advance any tween it started. The last tests cover the late pass, in which
 * CameraOffsetSystem can zero the offset once a player exists.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/CameraOffset.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "generated/GameEventSystems.h"
#include "presentation/CameraOffsetSystem.h"
#include "presentation/GameCameraBehaviour.h"
#include "support/TestWorld.h"

namespace {

// Keeps the offsets in the order they were announced, so a test can tell how often and with what
// value listeners were called.
class OffsetRecorder final : public ICameraOffsetListener {
  public:
    void OnCameraOffset(GameEntity& /*entity*/, float /*cameraX*/, const glm::vec3& offset) override {
        heard.push_back(offset);
    }
    std::vector<glm::vec3> heard;
};

// A rig of three virtual cameras, the first two with an offset extension.
class CameraRig : public ::testing::Test {
  protected:
    CameraRig() {
        // As at start-up: the pipelines exist before the rig announces its start.
        engine::SceneObject& root = world.scene().CreateObject("Rig");
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& shot = world.scene().CreateObject("Shot");
            shot.transform().SetParent(&root.transform(), false);
            cameras.push_back(&shot.AddBehaviour<engine::VirtualCamera>());
            if (i < 2) {
                offsets.push_back(&shot.AddBehaviour<engine::CameraOffset>());
                // A non-zero value to begin with, so that the zero found after the start proves
                // the rig wrote it.
                offsets.back()->offset({9.0F, 9.0F, 9.0F});
            }
        }
        rig = &root.AddBehaviour<GameCameraBehaviour>(cameras, offsets, world.contexts(),
                                                      world.engine().tweens());
        // Delivers the rig's first values; the tests count on the entity being linked and the
        // start-up priorities being set.
        world.Step();
    }

    std::array<int, 3> Priorities() const {
        return {cameras[0]->priority(), cameras[1]->priority(), cameras[2]->priority()};
    }

    GameEntity& entity() const { return *rig->linkedEntity(); }

    // Runs engine frames, which step the tweens.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            world.RunFrames(1);
        }
    }

    TestWorld world{TestWorld::Options().Run(TestWorld::Systems::Views)};
    GameCameraBehaviour* rig = nullptr;
    std::vector<engine::VirtualCamera*> cameras;
    std::vector<engine::CameraOffset*> offsets;
};

}  // namespace

TEST_F(CameraRig, StartsOnCameraZeroWithNoOffset) {
    EXPECT_TRUE(entity().hasCameraOffset());
    EXPECT_EQ(world.game().cameraOffsetEntity(), &entity());
    EXPECT_EQ(world.game().selectedCameraEntity(), &entity());
    EXPECT_EQ(Priorities(), (std::array<int, 3>{8, 2, 1}));
    for (engine::CameraOffset* offset : offsets) {
        EXPECT_EQ(offset->offset(), glm::vec3(0.0F));
    }
}

// The selected camera gets 8; the others keep a base priority of 3, 2 or 1 by position. Index 1
// therefore gives 3, 8, 1. An index outside the rig, 3 or -1, raises no camera and leaves 3, 2, 1.
TEST_F(CameraRig, SelectedCameraOutranksTheOthers) {
    struct Case {
        int index;
        std::array<int, 3> priorities;
    };
    for (const Case& c : {Case{0, {8, 2, 1}}, Case{2, {3, 2, 8}}, Case{1, {3, 8, 1}}, Case{3, {3, 2, 1}},
                          Case{-1, {3, 2, 1}}}) {
        SCOPED_TRACE(c.index);
        entity().ReplaceSelectedCamera(c.index);
        world.Step();
        EXPECT_EQ(Priorities(), c.priorities);
    }
}

TEST_F(CameraRig, OffsetReachesEveryExtensionWhateverCameraX) {
    entity().ReplaceCameraOffset(42.0F, {1.0F, 2.0F, 3.0F});
    world.Step();
    for (engine::CameraOffset* offset : offsets) {
        EXPECT_EQ(offset->offset(), glm::vec3(1.0F, 2.0F, 3.0F));
    }
}

TEST_F(CameraRig, LaterLensRequestStopsTheTweenWhereItStandsAndStartsFromThere) {
    cameras[0]->fieldOfView(60.0F);
    entity().ReplaceCameraFov(30.0F, false);
    world.Step();
    // Thirty frames of 1/60 s are half of the one-second tween, so the value must lie strictly
    // between 60 and 30.
    RunFrames(30);
    const float halfway = cameras[0]->fieldOfView();
    ASSERT_LT(halfway, 60.0F);
    ASSERT_GT(halfway, 30.0F);

    entity().ReplaceCameraFov(90.0F, false);
    world.Step();
    // The new request has been handled but no frame has run since, so a jump to either end value
    // would show here.
    EXPECT_FLOAT_EQ(cameras[0]->fieldOfView(), halfway);
    RunFrames(30);
    // Half a second into a full second from where the first tween stopped.
    EXPECT_GT(cameras[0]->fieldOfView(), halfway);
    EXPECT_LT(cameras[0]->fieldOfView(), 90.0F);
    // With the 30 frames above this makes 65, past the 60 the tween needs, so the end value is
    // reached exactly.
    RunFrames(35);
    EXPECT_FLOAT_EQ(cameras[0]->fieldOfView(), 90.0F);
}

TEST_F(CameraRig, DirectRequestStopsAPlayingTweenOfEitherKind) {
    cameras[0]->fieldOfView(60.0F);
    entity().ReplaceCameraFov(30.0F, false);
    world.Step();
    RunFrames(10);
    const float stopped_at = cameras[0]->fieldOfView();

    entity().ReplaceCameraOrthoSize(7.0F, true);
    world.Step();
    EXPECT_FLOAT_EQ(cameras[0]->orthographicSize(), 7.0F);
    // Longer than the whole first tween would have lasted: had it survived the direct request, the
    // field of view would have moved on towards 30.
    RunFrames(70);
    EXPECT_FLOAT_EQ(cameras[0]->fieldOfView(), stopped_at);
    EXPECT_FLOAT_EQ(cameras[0]->orthographicSize(), 7.0F);
}

TEST_F(CameraRig, OffsetIsAnnouncedInTheFramePassAndAgainInTheLatePass) {
    OffsetRecorder recorder;
    entity().AddCameraOffsetListener(&recorder);
    ecs::Feature late;
    // The order matters: the system that may zero the offset runs before the event system, so
    // listeners hear the final value of the pass.
    late.Add<CameraOffsetSystem>(world.contexts());
    late.Add<CameraOffsetEventSystem>(world.contexts());
    const auto frame = [&] {
        world.Step();
        late.Execute();
        late.Cleanup();
    };

    entity().ReplaceCameraOffset(0.0F, {1.0F, 2.0F, 3.0F});
    frame();
    EXPECT_EQ(recorder.heard, (std::vector<glm::vec3>{{1, 2, 3}, {1, 2, 3}}));
    EXPECT_EQ(offsets[0]->offset(), glm::vec3(1.0F, 2.0F, 3.0F));

    // With a player, the late pass puts the offset back to zero in the same frame.
    recorder.heard.clear();
    world.game().isPlayer(true);
    entity().ReplaceCameraOffset(0.0F, {4.0F, 5.0F, 6.0F});
    frame();
    // One replace is heard twice, first as set and then as zeroed, because the late event system
    // reads the component when it runs, not when it was changed.
    EXPECT_EQ(recorder.heard, (std::vector<glm::vec3>{{4, 5, 6}, {0, 0, 0}}));
    EXPECT_EQ(offsets[0]->offset(), glm::vec3(0.0F));
}

TEST(CameraOffsetSystem, DoesNothingWithoutACameraOffset) {
    TestWorld world{TestWorld::Options().Run(TestWorld::Systems::Views)};
    // A player is what makes the system reset an offset, so this test gets as far as the missing
    // component.
    world.game().isPlayer(true);
    CameraOffsetSystem system(world.contexts());
    system.Execute();
    EXPECT_FALSE(world.game().hasCameraOffset());
}
