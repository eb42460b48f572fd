/*
 * Colliders are put through rays, sphere queries and fixed simulation steps, in and out of a
 * physics world. A kinematic collider takes its pose from the transform it follows or from
 * SetWorldPose, while a dynamic one is moved by the simulation. Its simulated pose reaches a
 * transform only through WritePoseTo or, for a ColliderBehaviour, during the scene's update. The
 * tests switch colliders between these modes and between enabled and disabled, and check what the
 * queries see after each switch. The fixture supplies a fresh scene and world to each test.
 */
#include <array>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/detail/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBehaviour.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Every bit is set, so this mask excludes no collider from a query.
constexpr std::uint32_t kAll = 0xFFFFFFFFU;
constexpr float kFixedStep = 0.02F;

class ColliderBodyTest : public ::testing::Test {
  protected:
    void StepFor(float seconds) {
        // Rounded because 0.02 has no exact float form: truncating a quotient that falls just
        // under a whole number would lose a step. Half a second gives 25 steps.
        const long steps = std::lround(seconds / kFixedStep);
        for (long step = 0; step < steps; ++step) {
            world_.Step(kFixedStep);
        }
    }

    // Must stay above the scene, which is constructed from it; members are built in the order they
    // are declared.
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
    // The unit box is centred at x = 3 and reaches 0.5 towards the ray, so its near face is at
    // 2.5.
    EXPECT_NEAR(hit->distance, 2.5F, 1e-5F);

    // A parent's move changes the world pose too.
    SceneObject& parent = scene_.CreateObject("Circle");
    object.transform().SetParent(&parent.transform());
    parent.transform().position({2.0F, 0.0F, 0.0F});
    parent.transform().localScale({2.0F, 2.0F, 2.0F});
    // The child sits at 2 + 2 * 3 = 8. The parent's scale also doubles the box's half width to 1,
    // which puts the near face at 7.
    hit = world_.Raycast(ray, 10.0F, kAll);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(box->position().x, 8.0F, 1e-5F);
    EXPECT_NEAR(hit->distance, 7.0F, 1e-4F);

    // Once following ends, the box keeps its last pose. Had it still followed, the parent's move
    // would carry it to x = -14, behind the ray, and the cast would miss.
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
    // The ground's top is at -0.5 + 0.5 = 0, so a box 0.5 high rests with its centre at 0.25. The
    // tolerance leaves room for how the contact settles.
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
    // One second of free fall covers about 4.9, from 2 to roughly -2.9; nothing lies below to stop
    // the piece.
    EXPECT_LT(fragment.transform().position().y, -2.0F);
    EXPECT_EQ(fragment.transform().position(), piece->position());

    // The transform is put back first, because the collider still follows it and takes its pose
    // from there once it is kinematic again.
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
    // The behaviour takes the collider over and enters it in the world itself, so there is no Add
    // call here. The reference is kept only to compare and drive the collider while the object
    // lives.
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
    // Stepping alone moves just the collider; this update copies its pose to the object's
    // transform.
    scene_.RunUpdate();
    EXPECT_LT(wall.transform().position().y, -1.0F);
    EXPECT_EQ(wall.transform().position(), collider.position());

    scene_.Destroy(wall);
    // The removal is checked only after the flush, which completes the destruction. The collider
    // reference is not used from here on.
    scene_.FlushDestroyed();
    EXPECT_FALSE(world_.Raycast(ray, 10.0F, kAll).has_value());
    EXPECT_EQ(world_.colliderCount(), 0U);
}

TEST_F(ColliderBodyTest, ADisabledColliderMeetsNoQueryAndADisabledBodyDoesNotFall) {
    auto box = Collider::Box(glm::vec3(1.0F));
    box->SetWorldPose({3.0F, 0.0F, 0.0F}, glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    world_.Add(*box);
    const glm::vec3 along{1.0F, 0.0F, 0.0F};
    std::array<Collider*, 4> found{};
    // Each call runs the four queries afresh against the box's current state. The short sweep
    // touches after 0.75, when the sphere's centre reaches 2.5 - 0.25 = 2.25; the long one starts
    // at -6 and touches after 8.25. Both lie within their lengths of 1 and 10.
    const auto queries_meeting_it = [&] {
        return std::array<bool, 4>{
            world_.Raycast({glm::vec3(0.0F), along}, 10.0F, kAll).has_value(),
            world_.SphereOverlap({3.0F, 0.0F, 0.0F}, 0.1F, kAll, found) > 0,
            // A short sweep walks the tree by its box, a long one along its path.
            world_.SphereSweep(glm::vec3(1.5F, 0.0F, 0.0F), 0.25F, along, 1.0F, kAll).has_value(),
            world_.SphereSweep(glm::vec3(-6.0F, 0.0F, 0.0F), 0.25F, along, 10.0F, kAll).has_value(),
        };
    };
    EXPECT_EQ(queries_meeting_it(), (std::array<bool, 4>{true, true, true, true}));

    box->enabled(false);
    EXPECT_EQ(queries_meeting_it(), (std::array<bool, 4>{false, false, false, false}));
    box->MakeDynamic(100.0F);
    StepFor(0.5F);
    EXPECT_NEAR(box->position().y, 0.0F, 1e-6F) << "off, a simulated body stays where it was";

    // The body was made dynamic while disabled, so enabling it is enough to start the fall from y
    // = 0.
    box->enabled(true);
    StepFor(0.5F);
    EXPECT_LT(box->position().y, -1.0F);
    // Made kinematic before it is placed, so the simulation no longer moves it and the queries
    // find it at the given pose.
    box->MakeKinematic();
    box->SetWorldPose({3.0F, 0.0F, 0.0F}, glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    EXPECT_EQ(queries_meeting_it(), (std::array<bool, 4>{true, true, true, true}));
}

TEST_F(ColliderBodyTest, PiecesThatShatterAgainTakeNoNewBulletBlockFromTheHeap) {
    auto ground = Collider::Box({9.0F, 1.0F, 9.0F});
    ground->SetWorldPose({0.0F, -0.5F, 0.0F}, glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    world_.Add(*ground);
    std::array<std::unique_ptr<Collider>, 8> pieces;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieces[i] = Collider::Box(glm::vec3(0.2F));
        // Pieces 0.2 wide stand 0.3 apart, so neighbours start with a gap of 0.1, and their
        // undersides start 0.1 above the ground.
        pieces[i]->SetWorldPose({static_cast<float>(i) * 0.3F, 0.2F, 0.0F},
                                glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
        pieces[i]->enabled(false);
        world_.Add(*pieces[i]);
    }
    // A wall shattering: its pieces, waiting disabled in the world, fall and are put
    // away again. The first time grows the contact arrays; a second reuses what the
    // first freed: the pieces' proxies and tree nodes, the contacts' arrays.
    const auto shatter_and_reset = [&] {
        for (const auto& piece : pieces) {
            piece->MakeDynamic(100.0F);
            piece->enabled(true);
        }
        StepFor(1.0F);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            pieces[i]->MakeKinematic();
            pieces[i]->SetWorldPose({static_cast<float>(i) * 0.3F, 0.2F, 0.0F},
                                    glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
            pieces[i]->enabled(false);
        }
        StepFor(0.1F);
    };
    shatter_and_reset();
    // The baseline is taken after the first round, whose allocations are allowed. An equal count
    // after the second shows that it took no further block.
    const std::size_t heap_blocks = BulletMemory::heapBlocks();
    shatter_and_reset();
    EXPECT_EQ(BulletMemory::heapBlocks(), heap_blocks);
}

TEST_F(ColliderBodyTest, DestroyingEitherSideFirstIsSafe) {
    auto early = Collider::Sphere(1.0F);
    {
        PhysicsWorld short_lived;
        short_lived.Add(*early);
        // Declared after the world, so it is destroyed before it, while `early` outlives that
        // world. One block thus covers both orders of destruction.
        auto gone = Collider::Sphere(1.0F);
        short_lived.Add(*gone);
    }
    // The dying world has cleared the link, which leaves the collider free to join another one.
    EXPECT_EQ(early->world(), nullptr);
    world_.Add(*early);
    EXPECT_EQ(world_.colliderCount(), 1U);
}

}  // namespace
}  // namespace engine
