#include <memory>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBehaviour.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr std::uint32_t kAll = 0xFFFFFFFFU;
constexpr float kFixedStep = 0.02F;

class ColliderBodyTest : public ::testing::Test {
  protected:
    void StepFor(float seconds) {
        for (float t = 0.0F; t < seconds; t += kFixedStep) {
            world_.Step(kFixedStep);
        }
    }

    Time time_;
    Scene scene_{time_};
    PhysicsWorld world_;
};

TEST_F(ColliderBodyTest, FollowsItsTransformWithoutBeingTold) {
    SceneObject& object = scene_.CreateObject("Obstacle");
    auto box = Collider::Box(glm::vec3(1.0F));
    box->Follow(&object.transform());
    // Moved after following began but before joining the world.
    object.transform().position({3.0F, 0.0F, 0.0F});
    world_.Add(*box);

    const Ray ray{{0.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}};
    auto hit = world_.Raycast(ray, 10.0F, kAll);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 2.5F, 1e-5F);

    // A parent's move changes the world pose too.
    SceneObject& parent = scene_.CreateObject("Circle");
    object.transform().SetParent(&parent.transform());
    parent.transform().position({2.0F, 0.0F, 0.0F});
    parent.transform().localScale({2.0F, 2.0F, 2.0F});
    hit = world_.Raycast(ray, 10.0F, kAll);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(box->position().x, 8.0F, 1e-5F);
    EXPECT_NEAR(hit->distance, 7.0F, 1e-4F);

    box->Follow(nullptr);
    parent.transform().position({-20.0F, 0.0F, 0.0F});
    EXPECT_TRUE(world_.Raycast(ray, 10.0F, kAll).has_value());
}

TEST_F(ColliderBodyTest, SimulatedBodyFallsAndLandsOnKinematicGround) {
    auto ground = Collider::Box({9.0F, 1.0F, 9.0F});
    ground->SetWorldPose({0.0F, -0.5F, 0.0F}, glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    auto piece = Collider::Box({0.5F, 0.5F, 0.5F});
    piece->SetWorldPose({0.0F, 3.0F, 0.0F}, glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    world_.Add(*ground);
    world_.Add(*piece);

    StepFor(2.0F);
    EXPECT_NEAR(piece->position().y, 3.0F, 1e-6F) << "kinematic bodies stay put";

    piece->MakeDynamic(100.0F);
    StepFor(0.5F);
    // Free fall: about g t^2 / 2 = 1.23 after half a second.
    EXPECT_NEAR(piece->position().y, 3.0F - 1.23F, 0.08F);
    StepFor(2.5F);
    EXPECT_NEAR(piece->position().y, 0.25F, 0.05F) << "rests on the ground";
    EXPECT_NEAR(ground->position().y, -0.5F, 1e-6F);
}

TEST_F(ColliderBodyTest, SimulatedPoseIsWrittenBackAndKinematicReturnsToTheTransform) {
    SceneObject& fragment = scene_.CreateObject("Piece");
    fragment.transform().position({1.0F, 2.0F, 0.0F});
    auto piece = Collider::Box({0.2F, 0.2F, 0.2F});
    piece->Follow(&fragment.transform());
    world_.Add(*piece);
    piece->MakeDynamic(100.0F);
    EXPECT_TRUE(piece->isDynamic());

    StepFor(1.0F);
    EXPECT_NEAR(fragment.transform().position().y, 2.0F, 1e-6F) << "the transform moves only when told";
    piece->WritePoseTo(fragment.transform());
    EXPECT_LT(fragment.transform().position().y, -2.0F);
    EXPECT_EQ(fragment.transform().position(), piece->position());

    fragment.transform().position({1.0F, 2.0F, 0.0F});
    piece->MakeKinematic();
    StepFor(1.0F);
    EXPECT_FALSE(piece->isDynamic());
    EXPECT_NEAR(piece->position().y, 2.0F, 1e-6F);
}

TEST_F(ColliderBodyTest, BehaviourColliderIsFoundOnlyWhileItsObjectIsActive) {
    SceneObject& parent = scene_.CreateObject("Wall");
    SceneObject& wall = scene_.CreateObject("Collider");
    wall.transform().SetParent(&parent.transform());
    wall.transform().position({3.0F, 0.0F, 0.0F});
    Collider& collider =
        wall.AddBehaviour<ColliderBehaviour>(world_, Collider::Box(glm::vec3(1.0F))).collider();
    const Ray ray{{0.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}};
    ASSERT_TRUE(world_.Raycast(ray, 10.0F, kAll).has_value());
    EXPECT_EQ(world_.Raycast(ray, 10.0F, kAll)->collider, &collider);

    parent.SetActive(false);  // a pooled or hidden object
    EXPECT_FALSE(world_.Raycast(ray, 10.0F, kAll).has_value());
    parent.SetActive(true);
    EXPECT_TRUE(world_.Raycast(ray, 10.0F, kAll).has_value());

    // Shattered: the piece falls and the frame update carries its object along.
    collider.MakeDynamic(100.0F);
    StepFor(0.5F);
    scene_.RunUpdate();
    EXPECT_LT(wall.transform().position().y, -1.0F);
    EXPECT_EQ(wall.transform().position(), collider.position());

    scene_.Destroy(wall);
    scene_.FlushDestroyed();
    EXPECT_FALSE(world_.Raycast(ray, 10.0F, kAll).has_value());
    EXPECT_EQ(world_.colliderCount(), 0U);
}

TEST_F(ColliderBodyTest, DestroyingEitherSideFirstIsSafe) {
    auto early = Collider::Sphere(1.0F);
    {
        PhysicsWorld short_lived;
        short_lived.Add(*early);
        auto gone = Collider::Sphere(1.0F);
        short_lived.Add(*gone);
    }
    EXPECT_EQ(early->world(), nullptr);
    world_.Add(*early);
    EXPECT_EQ(world_.colliderCount(), 1U);
}

}  // namespace
}  // namespace engine
