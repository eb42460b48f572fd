/*
 * Builds the board scene in a headless world with a fixed portrait screen and checks its geometry:
 * edges fitted to the screen width, walls and ground that physics queries hit, a camera that
 * follows the target entity, and tray pads at their expected spots. The fixture sets the screen
 * size first, then builds the scene, then runs one frame, so the tests start from a scene already
 * fitted. Numbers are checked through transforms, sweeps and the camera brain's output, not
 * through the builder's inputs.
 */
#include <gtest/gtest.h>

#include "config/Layers.h"
#include "engine/camera/BoardShot.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/PhysicsWorld.h"
#include "presentation/BoardScene.h"
#include "presentation/CameraTargetBehaviour.h"
#include "presentation/GameCameraBehaviour.h"
#include "presentation/SceneLimiterBehaviour.h"
#include "support/TestWorld.h"

namespace {

class BoardSceneTest : public ::testing::Test {
  protected:
    BoardSceneTest() {
        // A screen nine sixteenths as wide as it is high.
        world.contexts().data().ReplaceScreenSize({900.0F, 1600.0F});
        brain = &world.engine().cameraBrain();
        board = BoardScene::Build(world.engine(), world.contexts());
        world.RunFrames(1);
    }

    // Declared before board, so the engine that owns the scene objects outlives the handles to
    // them.
    TestWorld world{TestWorld::Options().Run(TestWorld::Systems::Views)};
    engine::CameraBrain* brain = nullptr;
    BoardScene board;
};

constexpr float kHalfWidth = 81.0F / 32.0F;  // 4.5 * 9/16

}  // namespace

TEST_F(BoardSceneTest, LimitsFitTheScreenWhenTheSceneStarts) {
    // The first two limits are the ends and span the full width: twice 2.53125 is 5.0625, or
    // 81/16.
    EXPECT_FLOAT_EQ(board.limits[0]->transform().localScale().x, 81.0F / 16.0F);
    EXPECT_FLOAT_EQ(board.limits[1]->transform().localScale().x, 81.0F / 16.0F);
    // The sides are shifted 0.05 outwards from the visible edge, so that their inner faces lie on
    // it.
    EXPECT_FLOAT_EQ(board.limits[2]->transform().localPosition().x, -(kHalfWidth + 0.05F));
    EXPECT_FLOAT_EQ(board.limits[3]->transform().localPosition().x, kHalfWidth + 0.05F);
    // Only x is fitted.
    EXPECT_FLOAT_EQ(board.limits[0]->transform().localScale().y, 1.0F);
    EXPECT_FLOAT_EQ(board.limits[0]->transform().localPosition().z, 4.65F);
    EXPECT_FLOAT_EQ(board.limits[1]->transform().localPosition().z, -4.65F);
}

TEST_F(BoardSceneTest, WallsCloseTheBoardEdgesAndTheGroundLiesUnderIt) {
    const std::uint32_t walls = Layers::Mask(Layer::Wall);
    struct Case {
        glm::vec3 direction;
        glm::vec3 normal;
        float reach;  // where the centre of a 0.2 ball stops
    };
    for (const Case& c :
         {Case{{1, 0, 0}, {-1, 0, 0}, kHalfWidth - 0.1F}, Case{{-1, 0, 0}, {1, 0, 0}, kHalfWidth - 0.1F},
          Case{{0, 0, 1}, {0, 0, -1}, 4.5F}, Case{{0, 0, -1}, {0, 0, 1}, 4.5F}}) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.z);
        const auto hit =
            world.engine().physics().SphereSweep({0.0F, 0.0F, 0.0F}, 0.1F, c.direction, 20.0F, walls);
        ASSERT_TRUE(hit.has_value());
        // The sweep reports how far the centre travels, one radius short of the face: sideways
        // 2.53125 - 0.1 = 2.43125, and lengthways 4.6 - 0.1 = 4.5, where 4.6 is the inner face of
        // an end centred at 4.65.
        EXPECT_NEAR(hit->distance, c.reach, 1e-3F);
        EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.0F, 1e-4F);
    }
    // A corner shot meets a wall too: the ends and sides leave no gap.
    EXPECT_TRUE(world.engine().physics().SphereSweep(
        {0, 0, 0}, 0.1F, glm::normalize(glm::vec3(kHalfWidth, 0, 4.6F)), 20.0F, walls));

    const engine::Ray down{{1.0F, 10.0F, -3.0F}, {0.0F, -1.0F, 0.0F}};
    const auto ground = world.engine().physics().Raycast(down, 50.0F, Layers::Mask(Layer::Ground));
    ASSERT_TRUE(ground.has_value());
    EXPECT_NEAR(ground->point.y, 0.0F, 1e-4F);
    // The same ray with the wall mask finds nothing, so ground and walls are on separate layers
    // here.
    EXPECT_FALSE(world.engine().physics().Raycast(down, 50.0F, walls).has_value());
}

TEST_F(BoardSceneTest, CameraShowsTheBoardFromAboveTheTarget) {
    world.Step();
    ASSERT_EQ(board.cameraRig->virtualCameras().size(), 1u);
    engine::VirtualCamera& camera = *board.cameraRig->virtualCameras()[0];
    EXPECT_EQ(brain->activeCamera(), &camera);

    GameEntity& target = *world.game().cameraTargetEntity();
    target.ReplacePosition({0.0F, 0.0F, 1.5F});
    // The step carries the entity's position to the target's transform; the brain's output follows
    // only in the engine frame run below.
    world.Step();
    EXPECT_EQ(board.cameraTarget->transform().position(), glm::vec3(0.0F, 0.0F, 1.5F));
    world.RunFrames(1);
    // Straight above it, but for the shift that leaves the display its band above the board.
    EXPECT_NEAR(brain->output().position.z, 1.5F + engine::BoardShot::kCentreZ, 1e-4F);
    EXPECT_GT(brain->output().position.y, 10.0F);
}

TEST_F(BoardSceneTest, TrayPadsSitWhereLevelConstructionPutsTheTrayPops) {
    ASSERT_EQ(board.playTray->transform().childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const glm::vec3 pad = board.playTray->transform().GetChild(i).position();
        // Pads are 0.7 apart and centred on the middle one: x is -0.7, 0 and 0.7.
        EXPECT_NEAR(pad.x, (static_cast<float>(i) - 1.0F) * 0.7F, 1e-5F);
        EXPECT_FLOAT_EQ(pad.z, -3.5F);
    }
}
