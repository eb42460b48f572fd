/*
 * Checks the two systems that turn things on the board against hand-worked positions and angles.
 * Each test builds entities in a TestWorld, constructs the systems over its contexts and engine
 * time, then alternates BeginFrame and Execute by hand. BeginFrame has to come first, because the
 * systems scale their turn by the frame time it sets. The systems are not added to the world, so
 * nothing else runs between the steps.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "simulation/CircleRotateSystem.h"
#include "simulation/FanRotationSystem.h"
#include "support/TestWorld.h"

namespace {

// Leaves room for rounding: 0.1F has no exact binary form, so five or ten frames of it add up with
// a small error.
constexpr float Tolerance = 1e-4F;

// Plain pointers to entities of the world's game context, so a Ring must not be used after its
// TestWorld is gone.
struct Ring {
    GameEntity* circle = nullptr;
    std::vector<GameEntity*> obstacles;
};

// A ring of 4 obstacles of radius 2 about (1, 0, 3), turning at 90 degrees per second.
Ring MakeRing(TestWorld& world, float angle = 0.0F) {
    Ring ring;
    ring.circle = world.game().CreateEntity();
    ring.circle->AddCircle(7);
    ring.circle->AddCircleAngle(angle);
    ring.circle->AddCircleRotateSpeed(90.0F);
    ring.circle->AddCircleRange(2.0F);
    ring.circle->AddCircleObstacleCount(4);
    ring.circle->AddPosition(glm::vec3(1.0F, 0.0F, 3.0F));
    for (int k = 0; k < 4; ++k) {
        GameEntity& obstacle = *world.game().CreateEntity();
        // The 7 matches the circle's own index above, and k is the obstacle's place in the ring.
        obstacle.AddObstacleCircleIndex(7, k);
        // All start at the origin, so a correct position later can only come from the system.
        obstacle.AddPosition(glm::vec3(0.0F));
        ring.obstacles.push_back(&obstacle);
    }
    return ring;
}

void ExpectAt(const GameEntity& entity, float x, float z) {
    EXPECT_NEAR(entity.position().Value.x, x, Tolerance);
    EXPECT_NEAR(entity.position().Value.y, 0.0F, Tolerance);
    EXPECT_NEAR(entity.position().Value.z, z, Tolerance);
}

TEST(CircleRotateSystem, PutsObstacleKAtAQuarterTurnStepsFromTheAngle) {
    TestWorld world(TestWorld::Board());
    const Ring ring = MakeRing(world);
    CircleRotateSystem system(world.contexts(), world.engine().time());

    // A frame of zero length leaves the angle at 0, so this pass shows placement alone.
    world.BeginFrame(0.0F);
    system.Execute();
    ExpectAt(*ring.obstacles[0], 3.0F, 3.0F);
    // Obstacle 1 sits at 0 + 1 * 360 / 4 = 90 degrees: x = 1 + 2 * cos 90 = 1, z = 3 + 2 * sin 90
    // = 5.
    ExpectAt(*ring.obstacles[1], 1.0F, 5.0F);
    ExpectAt(*ring.obstacles[2], -1.0F, 3.0F);
    ExpectAt(*ring.obstacles[3], 1.0F, 1.0F);

    // Half a second at 90 degrees per second: 45 degrees on.
    for (int frame = 0; frame < 5; ++frame) {
        world.BeginFrame(0.1F);
        system.Execute();
    }
    EXPECT_NEAR(ring.circle->circleAngle().Value, 45.0F, Tolerance);
    // At 45 degrees both offsets are 2 * sqrt(0.5), about 1.414; obstacle 1, at 135 degrees, has
    // the x offset negated.
    const float d = 2.0F * std::sqrt(0.5F);
    ExpectAt(*ring.obstacles[0], 1.0F + d, 3.0F + d);
    ExpectAt(*ring.obstacles[1], 1.0F - d, 3.0F + d);
}

TEST(CircleRotateSystem, CirclesStandStillOutsidePlayWhileFansKeepSpinning) {
    TestWorld world(TestWorld::Board());
    const Ring ring = MakeRing(world, 30.0F);
    GameEntity& fan = *world.game().CreateEntity();
    fan.isFan(true);
    fan.AddFanSpeed(90.0F);
    fan.AddRotation(glm::vec3(0.0F));
    world.contexts().level().ReplaceLevelStage(Stage::LevelEnd);
    CircleRotateSystem circles(world.contexts(), world.engine().time());
    FanRotationSystem fans(world.contexts(), world.engine().time());

    for (int frame = 0; frame < 10; ++frame) {
        world.BeginFrame(0.1F);
        circles.Execute();
        fans.Execute();
    }

    EXPECT_EQ(ring.circle->circleAngle().Value, 30.0F);
    // Still the origin from MakeRing: outside play the obstacles are not even placed, so exact
    // comparison works.
    EXPECT_EQ(ring.obstacles[0]->position().Value, glm::vec3(0.0F));
    EXPECT_NEAR(fan.rotation().AngleInEuler.y, 90.0F, Tolerance);
}

TEST(CircleRotateSystem, ARingWithoutObstaclesMovesNothing) {
    TestWorld world(TestWorld::Board());
    GameEntity& circle = *world.game().CreateEntity();
    circle.AddCircle(1);
    circle.AddCircleAngle(0.0F);
    circle.AddCircleRotateSpeed(90.0F);
    circle.AddCircleRange(2.0F);
    circle.AddCircleObstacleCount(0);
    circle.AddPosition(glm::vec3(0.0F));
    GameEntity& other = *world.game().CreateEntity();
    // Tied to circle 2 while the only circle is 1, so the turning ring must leave it alone.
    other.AddObstacleCircleIndex(2, 0);
    other.AddPosition(glm::vec3(5.0F));
    CircleRotateSystem system(world.contexts(), world.engine().time());

    world.BeginFrame(0.1F);
    system.Execute();

    // The angle advances even with a count of 0: 90 * 0.1 = 9 degrees.
    EXPECT_NEAR(circle.circleAngle().Value, 9.0F, Tolerance);
    EXPECT_EQ(other.position().Value, glm::vec3(5.0F));
}

TEST(FanRotationSystem, SpinsAboutTheVerticalAxisAndDropsAnyTilt) {
    TestWorld world(TestWorld::Board());
    GameEntity& still = *world.game().CreateEntity();
    still.isFan(true);
    still.AddFanSpeed(0.0F);
    still.AddRotation(glm::vec3(10.0F, 30.0F, 0.0F));
    GameEntity& turning = *world.game().CreateEntity();
    turning.isFan(true);
    turning.AddFanSpeed(-120.0F);
    turning.AddRotation(glm::vec3(0.0F, 30.0F, 5.0F));
    FanRotationSystem system(world.contexts(), world.engine().time());

    world.BeginFrame(0.25F);
    system.Execute();

    EXPECT_EQ(still.rotation().AngleInEuler, glm::vec3(0.0F, 30.0F, 0.0F));
    // 30 - 120 * 0.25 = 0 about y, and the tilt of 5 about z is cleared. These values are exact in
    // binary, so no tolerance is needed.
    EXPECT_EQ(turning.rotation().AngleInEuler, glm::vec3(0.0F, 0.0F, 0.0F));
}

}  // namespace
