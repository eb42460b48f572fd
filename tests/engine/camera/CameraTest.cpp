/*
 * Checks the path from virtual cameras to pixels. Shots registered with CameraBrain compete by
 * priority; UpdateCamera picks one, blends if needed and writes position and lens to the Camera,
 * which converts between world and screen. No frame loop runs here, so the tests call
 * UpdateCamera, and FlushDestroyed where an object goes away, by hand. Tests of projection alone
 * set the Camera directly or apply BoardShot first.
 */
#include "engine/camera/Camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/camera/BoardShot.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraOffset.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Gives each test a scene whose main object carries both a Camera and the CameraBrain that drives
// it.
class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        SceneObject& object = scene_.CreateObject("Main Camera");
        camera_ = &object.AddBehaviour<Camera>();
        brain_ = &object.AddBehaviour<CameraBrain>();
    }

    // Registering is what lets the brain consider the shot; the Camera itself does not change
    // until the next UpdateCamera. The scene owns the returned shot, so the reference ends with
    // its object.
    VirtualCamera& AddShot(const char* name, int priority) {
        auto& shot = scene_.CreateObject(name).AddBehaviour<VirtualCamera>();
        shot.priority(priority);
        brain_->Register(shot);
        return shot;
    }

    // Must stay above the scene, which is built from it: members are initialised in declaration
    // order.
    Time time_;
    Scene scene_{time_};
    // Both pointers refer to behaviours owned by the scene.
    Camera* camera_ = nullptr;
    CameraBrain* brain_ = nullptr;
};

TEST_F(CameraTest, WorldToScreenAndScreenToRayAgreeForBothProjections) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic);
        Lens lens;
        lens.orthographic = orthographic;
        lens.fieldOfView = 50.0F;
        lens.orthographicSize = 4.0F;
        camera_->lens(lens);
        camera_->transform().position({1, 12, -6});
        camera_->transform().eulerAngles({60, 10, 0});

        for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(2, 0, -1.5F), glm::vec3(-1, 1, 3)}) {
            const glm::vec3 screen = camera_->WorldToScreenPoint(world);
            // The z of a screen point carries its depth, which is what allows a pixel to be turned
            // back into one world point. The ray below gets x and y alone.
            ExpectNear(camera_->ScreenToWorldPoint(screen), world, 1e-3F);
            // The ray through that pixel passes through the point.
            const Ray ray = camera_->ScreenPointToRay(glm::vec2(screen));
            // Projects the point onto the ray, giving its distance along a unit direction. If the
            // ray misses the point, the position rebuilt from that distance will not match it.
            const float along = glm::dot(world - ray.origin, ray.direction);
            ExpectNear(ray.origin + ray.direction * along, world, 1e-3F);
            EXPECT_GT(along, 0.0F);
        }
    }
}

TEST_F(CameraTest, BoardShotFramesTheBoardAndItsWallsBelowTheDisplaysBand) {
    VirtualCamera& shot = AddShot("Board", 10);
    BoardShot::Apply(shot);
    // Copies the shot into the Camera; before this the Camera knows nothing of the board shot.
    brain_->UpdateCamera(0.0F);
    camera_->screenSize({1080, 1920});
    const float half_width = 4.5F * 1080.0F / 1920.0F;

    // The near wall's outer edge on the bottom of the screen, the far wall's where
    // the display's band begins; the side walls in view beside the board.
    EXPECT_NEAR(camera_->WorldToScreenPoint({0, 0, BoardShot::kBottom}).y, 0.0F, 0.5F);
    EXPECT_NEAR(camera_->WorldToScreenPoint({0, 0, 4.72F}).y, 1920.0F * (1.0F - BoardShot::kDisplayShare), 0.5F);
    // The extra 0.2 units beyond the board's half width of about 2.53 take in the side wall.
    const glm::vec3 frame_right = camera_->WorldToScreenPoint({half_width + 0.2F, 0, 0});
    EXPECT_LE(frame_right.x, 1080.0F);
    EXPECT_GT(frame_right.x, 1000.0F) << "the board fills most of the width";
    // The left wall must mirror the right one about the middle of the screen, so the two x values
    // add up to 1080.
    EXPECT_NEAR(camera_->WorldToScreenPoint({-half_width - 0.2F, 0, 0}).x, 1080.0F - frame_right.x, 0.5F);
    // Something held 50 units over the board shows over the point beneath it.
    const glm::vec3 raised = camera_->WorldToScreenPoint({-1, 50, -1});
    const glm::vec3 beneath = camera_->WorldToScreenPoint({-1, 0, -1});
    EXPECT_GT(raised.z, 0.0F);
    EXPECT_NEAR(glm::distance(glm::vec2(raised), glm::vec2(beneath)), 0.0F, 1e-2F);
    // A tap comes down onto the board point below it.
    const Ray ray = camera_->ScreenPointToRay(glm::vec2(beneath));
    ExpectNear(ray.direction, {0, -1, 0}, 1e-5F);
}

TEST_F(CameraTest, AResizedOrTurnedScreenKeepsTheLaidOutBoardInViewAndThePointerOnIt) {
    VirtualCamera& shot = AddShot("Board", 10);
    BoardShot::Apply(shot);
    brain_->UpdateCamera(0.0F);
    const float layout = 1080.0F / 1920.0F;
    // The aspect the board was laid out for. Narrower screens widen the view to keep that width,
    // while wider ones keep the lens as it is.
    camera_->layoutAspect(layout);
    const float half_width = 4.5F * layout;
    camera_->screenSize({1080, 1920});
    // Where the board's right edge falls as a fraction of the width on the layout's own screen,
    // kept as the baseline for narrower ones.
    const float share_of_width = camera_->WorldToScreenPoint({half_width, 0, 0}).x / 1080.0F;
    // Of these, 600 by 1920 is narrower than the layout (0.3125 against 0.5625); the last three
    // are wider.
    for (const glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(600, 1920), glm::vec2(1920, 1080),
                                   glm::vec2(300, 300), glm::vec2(2000, 1000)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        camera_->screenSize(screen);
        for (const glm::vec3 corner : {glm::vec3(half_width, 0, 4.6F), glm::vec3(-half_width, 0, -4.6F)}) {
            const glm::vec3 shown = camera_->WorldToScreenPoint(corner);
            EXPECT_GE(shown.x, -0.5F);
            EXPECT_LE(shown.x, screen.x + 0.5F);
            EXPECT_GE(shown.y, -0.5F);
            EXPECT_LE(shown.y, screen.y + 0.5F);
            // The pixel a corner shows at leads a tap back down onto that corner.
            const Ray ray = camera_->ScreenPointToRay(glm::vec2(shown));
            // Distance along the ray to the board plane at y = 0, given a ray that points
            // downwards.
            const float down = ray.origin.y / -ray.direction.y;
            ExpectNear(ray.origin + ray.direction * down, corner, 1e-3F);
        }
        // A narrower screen than the layout's shows the board as wide as the layout's did.
        if (screen.x / screen.y < layout) {
            EXPECT_NEAR(camera_->WorldToScreenPoint({half_width, 0, 0}).x, screen.x * share_of_width, 0.5F);
        }
    }
    // Anchored at the bottom, a narrower screen's view keeps its bottom edge and grows upwards.
    camera_->screenSize({1080, 1920});
    const glm::vec3 bottom{0, 0, -4.6F};
    const float bottom_share = camera_->WorldToScreenPoint(bottom).y / 1920.0F;
    // With the anchor at 0 the bottom edge of the view stays put. On a screen of the layout's
    // aspect nothing is widened, so the anchor must make no difference.
    camera_->widenAnchor(0.0F);
    EXPECT_NEAR(camera_->WorldToScreenPoint(bottom).y / 1920.0F, bottom_share, 1e-5F) << "as wide as laid out";
    camera_->screenSize({540, 1920});
    const glm::vec3 shown = camera_->WorldToScreenPoint(bottom);
    // At 540 by 1920 the aspect is half the layout's, so the view becomes twice as tall and a
    // point's height above the bottom edge shrinks to half as many pixels.
    EXPECT_NEAR(shown.y, bottom_share * 1920.0F * (540.0F / 1920.0F) / layout, 0.5F);
    const Ray ray = camera_->ScreenPointToRay(glm::vec2(shown));
    ExpectNear(ray.origin + ray.direction * (ray.origin.y / -ray.direction.y), bottom, 1e-3F);
    camera_->widenAnchor(0.5F);
    // The perspective lens widens the same way.
    Lens lens;
    lens.fieldOfView = 40.0F;
    camera_->lens(lens);
    camera_->screenSize({540, 1920});
    const float widened = camera_->fittedLens().fieldOfView;
    // Widening scales the tangent of the half angle, not the angle. Here tan 20° is about 0.364
    // and doubles to 0.728, which gives a field of view near 72 degrees instead of 80.
    EXPECT_NEAR(glm::tan(glm::radians(widened) / 2.0F),
                glm::tan(glm::radians(40.0F) / 2.0F) * layout / (540.0F / 1920.0F), 1e-4F);
    camera_->screenSize({1920, 1080});
    EXPECT_FLOAT_EQ(camera_->fittedLens().fieldOfView, 40.0F);
}

TEST_F(CameraTest, BrainShowsTheHighestPriorityAndBlendsToANewOne) {
    VirtualCamera& near_shot = AddShot("near", 3);
    VirtualCamera& far_shot = AddShot("far", 2);
    near_shot.transform().position({0, 10, 0});
    far_shot.transform().position({0, 20, 0});
    far_shot.fieldOfView(40.0F);
    brain_->blendDuration(1.0F);
    brain_->blendEase(Ease::Linear);

    brain_->UpdateCamera(0.1F);
    EXPECT_EQ(brain_->activeCamera(), &near_shot);
    EXPECT_FALSE(brain_->isBlending());  // the first shot cuts in
    EXPECT_FLOAT_EQ(camera_->transform().position().y, 10.0F);

    far_shot.priority(8);
    // This update starts the blend, but its 0.1 s does not count towards it: the next 0.5 s lands
    // exactly halfway, at y = 15 between 10 and 20.
    brain_->UpdateCamera(0.1F);
    EXPECT_EQ(brain_->activeCamera(), &far_shot);
    EXPECT_TRUE(brain_->isBlending());
    brain_->UpdateCamera(0.5F);
    EXPECT_NEAR(camera_->transform().position().y, 15.0F, 1e-4F);
    // Halfway as well: the near shot's untouched lens has 60 degrees and the far one 40.
    EXPECT_NEAR(camera_->lens().fieldOfView, 50.0F, 1e-4F);
    brain_->UpdateCamera(0.5F);
    EXPECT_FALSE(brain_->isBlending());
    EXPECT_FLOAT_EQ(camera_->transform().position().y, 20.0F);

    // An offset extension shifts the shot in its own axes; a hidden shot drops out.
    far_shot.transform().eulerAngles({90, 0, 0});
    far_shot.sceneObject().AddBehaviour<CameraOffset>().offset({0, 0, 5});
    brain_->UpdateCamera(0.0F);
    EXPECT_NEAR(camera_->transform().position().y, 15.0F, 1e-4F);
    far_shot.sceneObject().SetActive(false);
    // The near shot wins again although its priority of 3 is below 8, because the inactive shot is
    // no longer considered.
    brain_->UpdateCamera(0.0F);
    EXPECT_EQ(brain_->activeCamera(), &near_shot);
}

TEST_F(CameraTest, ADestroyedShotLeavesTheBrain) {
    VirtualCamera& shot = AddShot("shot", 1);
    brain_->UpdateCamera(0.0F);
    scene_.Destroy(shot.sceneObject());
    // Carries out the pending destruction, after which the brain must not hold on to the shot.
    // With no other shot registered, none is active.
    scene_.FlushDestroyed();
    brain_->UpdateCamera(0.0F);
    EXPECT_EQ(brain_->activeCamera(), nullptr);
}

TEST_F(CameraTest, FollowAndLookAtTargets) {
    VirtualCamera& shot = AddShot("chase", 1);
    Transform& target = scene_.CreateObject("target").transform();
    target.position({3, 0, 4});
    shot.follow(&target);
    shot.followOffset({0, 10, -10});
    shot.lookAt(&target);
    // State is read straight from the shot, so neither the brain nor the Camera takes part.
    const CameraState state = shot.State();
    // Target plus offset: (3, 0, 4) + (0, 10, -10). Looking back at the target from there gives
    // the direction (0, -10, 10) checked next.
    ExpectNear(state.position, {3, 10, -6}, 1e-5F);
    ExpectNear(state.rotation * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0, -10, 10)), 1e-5F);
    // Screen up stays on the far side.
    EXPECT_GT((state.rotation * glm::vec3(0, 1, 0)).z, 0.0F);
}

}  // namespace
}  // namespace engine
