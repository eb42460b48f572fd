#include "simulation/MoveBallSystem.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "support/TestWorld.h"

namespace {

constexpr float Dt = 0.1F;  // 0.6 units of travel at speed 6
constexpr float Tolerance = 1e-4F;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

// A ball at the origin heading +x between wall faces at x = -1 and x = 1 (no entities).
GameEntity& BallInCorridor(TestWorld& world) {
    world.AddWallCollider(glm::vec3(1.5F, 0.0F, 0.0F), glm::vec3(1.0F, 1.0F, 4.0F));
    world.AddWallCollider(glm::vec3(-1.5F, 0.0F, 0.0F), glm::vec3(1.0F, 1.0F, 4.0F));
    return world.AddBall(glm::vec3(0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
}

struct BandCase {
    const char* name;
    std::vector<bool> bands;  // fast or slow, all under the ball
    bool unownedBand;         // a band-layer collider without entity as well
    float factor;
};

class BandFactor : public testing::TestWithParam<BandCase> {};

TEST_P(BandFactor, ScalesTheFrameTravel) {
    TestWorld world(TestWorld::Board());
    for (bool fast : GetParam().bands) {
        world.AddBand(glm::vec3(0.0F, -0.2F, 0.0F), glm::vec3(4.0F, 0.2F, 4.0F), fast);
    }
    if (GetParam().unownedBand) {
        world.AddBandCollider(glm::vec3(0.0F, -0.2F, 0.0F), glm::vec3(4.0F, 0.2F, 4.0F));
    }
    GameEntity& ball = world.AddBall(glm::vec3(0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    MoveBallSystem system(world.contexts(), world.engine().physics(), world.engine().time());

    world.BeginFrame(Dt);
    system.Execute();

    ExpectNear(ball.position().Value, glm::vec3(0.6F * GetParam().factor, 0.0F, 0.0F));
}

INSTANTIATE_TEST_SUITE_P(MoveBallSystem, BandFactor,
                         testing::Values(BandCase{"None", {}, false, 1.0F},
                                         BandCase{"FastAndSlowCancel", {true, false}, false, 1.0F},
                                         BandCase{"TwoFastOneSlow", {true, true, false}, false, 1.5F},
                                         BandCase{"TwoSlowDoNotCompound", {false, false}, false, 0.75F},
                                         BandCase{"UnownedBandIsSkipped", {false}, true, 0.75F}),
                         CaseName());

TEST(MoveBallSystem, ZeroFrameTimeLeavesBallsWhereTheyAre) {
    TestWorld world(TestWorld::Board());
    world.AddWall(glm::vec3(0.5F, 0.0F, 0.0F), glm::vec3(0.2F, 1.0F, 4.0F), true, 3);
    GameEntity& ball = world.AddBall(glm::vec3(0.2F, 0.0F, 0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    world.data().isFirstInput(true);
    MoveBallSystem system(world.contexts(), world.engine().physics(), world.engine().time());

    world.BeginFrame(0.0F);
    system.Execute();

    EXPECT_EQ(ball.position().Value, glm::vec3(0.2F, 0.0F, 0.0F));
    EXPECT_EQ(ball.ballDirection().Direction, glm::vec3(1.0F, 0.0F, 0.0F));
}

TEST(MoveBallSystem, HeadOnWallSendsTheBallStraightBackWithTheRestOfItsTravel) {
    TestWorld world(TestWorld::Board());
    // Face at x = 1, without entity: it only bounces.
    world.AddWallCollider(glm::vec3(1.5F, 0.0F, 0.0F), glm::vec3(1.0F, 1.0F, 4.0F));
    GameEntity& ball = world.AddBall(glm::vec3(0.5F, 0.0F, 0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    MoveBallSystem system(world.contexts(), world.engine().physics(), world.engine().time());

    world.BeginFrame(Dt);
    system.Execute();

    // Contact at x = 1, centre put back to 0.75 after 0.25 of travel, 0.35 left.
    EXPECT_EQ(ball.ballDirection().Direction, glm::vec3(-1.0F, 0.0F, 0.0F));
    ExpectNear(ball.position().Value, glm::vec3(0.4F, 0.0F, 0.0F));
}

TEST(MoveBallSystem, BouncesSeveralTimesInOneFrameBetweenTwoWalls) {
    TestWorld world(TestWorld::Board());
    GameEntity& ball = BallInCorridor(world);
    MoveBallSystem system(world.contexts(), world.engine().physics(), world.engine().time());

    // 3 units: 0.75 to the right wall, 1.5 across to the left one, 0.75 back to the middle.
    world.BeginFrame(0.5F);
    system.Execute();

    ExpectNear(ball.position().Value, glm::vec3(0.0F));
    EXPECT_EQ(ball.ballDirection().Direction, glm::vec3(1.0F, 0.0F, 0.0F));
}

TEST(MoveBallSystem, AnObliqueBounceReflectsAboutTheFlattenedNormal) {
    TestWorld world(TestWorld::Board());
    world.AddWallCollider(glm::vec3(0.0F, 0.0F, 1.5F), glm::vec3(8.0F, 1.0F, 1.0F));
    const glm::vec3 direction = glm::normalize(glm::vec3(1.0F, 0.0F, 1.0F));
    GameEntity& ball = world.AddBall(glm::vec3(0.0F, 0.0F, 0.5F), direction);
    MoveBallSystem system(world.contexts(), world.engine().physics(), world.engine().time());

    world.BeginFrame(Dt);
    system.Execute();

    ExpectNear(ball.ballDirection().Direction, glm::vec3(direction.x, 0.0F, -direction.z));
    // Contact with the face z = 1 at (0.25, 0.75) after 0.25 x sqrt 2; the rest goes off at 45 degrees.
    const float rest = 0.6F - 0.25F * std::sqrt(2.0F);
    ExpectNear(ball.position().Value, glm::vec3(0.25F, 0.0F, 0.75F) + ball.ballDirection().Direction * rest);
}

TEST(MoveBallSystem, ABallWedgedInAShortCorridorStopsAfterTheBounceCap) {
    TestWorld world(TestWorld::Board());
    GameEntity& ball = BallInCorridor(world);
    MoveBallSystem system(world.contexts(), world.engine().physics(), world.engine().time());

    // 600 units would need 400 bounces; the ball stops at the wall of its last one.
    world.BeginFrame(100.0F);
    system.Execute();

    EXPECT_NEAR(std::abs(ball.position().Value.x), 0.75F, Tolerance);
}

struct ChoiceCase {
    const char* name;
    float obstacleFace;  // x of the obstacle's face; the wall's face is at x = 1
    bool wallTaken;
};

class WallOrObstacle : public testing::TestWithParam<ChoiceCase> {};

// The wall lies above the ball's path (z > 0) and the obstacle below it, so one
// sweep of each kind meets its piece.
TEST_P(WallOrObstacle, TheNearerPieceBouncesTheBallAndATieGoesToTheObstacle) {
    TestWorld world(TestWorld::Board());
    GameEntity& wall = world.AddWall(glm::vec3(1.5F, 0.0F, 1.0F), glm::vec3(1.0F, 1.0F, 2.0F), true, 3);
    const float face = GetParam().obstacleFace;
    GameEntity& obstacle =
        world.AddObstacle(glm::vec3(face + 0.5F, 0.0F, -1.0F), glm::vec3(1.0F, 1.0F, 2.0F));
    GameEntity& ball = world.AddBall(glm::vec3(0.5F, 0.0F, 0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    MoveBallSystem system(world.contexts(), world.engine().physics(), world.engine().time());

    // 0.6 of travel: both pieces within reach of this frame's sweeps.
    world.BeginFrame(Dt);
    system.Execute();

    EXPECT_EQ(ball.ballDirection().Direction, glm::vec3(-1.0F, 0.0F, 0.0F));
    // Before the first pop is placed, the wall counts only when met first with an obstacle in reach.
    EXPECT_EQ(wall.wall().BreakCount, GetParam().wallTaken ? 2 : 3);
    EXPECT_EQ(obstacle.hasObstacleHit(), !GetParam().wallTaken);
    if (!GetParam().wallTaken) {
        ExpectNear(obstacle.obstacleHit().Value, glm::vec3(face, 0.0F, 0.0F));
    }
}

INSTANTIATE_TEST_SUITE_P(MoveBallSystem, WallOrObstacle,
                         testing::Values(ChoiceCase{"WallNearer", 1.2F, true},
                                         ChoiceCase{"ObstacleNearer", 0.9F, false},
                                         ChoiceCase{"TieGoesToObstacle", 1.0F, false}),
                         CaseName());

struct WallCase {
    const char* name;
    bool breakable;
    bool firstInput;
    int countAfter;
};

class WallCount : public testing::TestWithParam<WallCase> {};

TEST_P(WallCount, FallsByOnePerBounceOnlyForABreakableWallOncePlayHasBegun) {
    TestWorld world(TestWorld::Board());
    GameEntity& wall =
        world.AddWall(glm::vec3(1.5F, 0.0F, 0.0F), glm::vec3(1.0F, 1.0F, 4.0F), GetParam().breakable, 3);
    world.AddWallCollider(glm::vec3(-1.5F, 0.0F, 0.0F), glm::vec3(1.0F, 1.0F, 4.0F));
    world.data().isFirstInput(GetParam().firstInput);
    world.AddBall(glm::vec3(0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    MoveBallSystem system(world.contexts(), world.engine().physics(), world.engine().time());

    // 3 units: one bounce off each wall.
    world.BeginFrame(0.5F);
    system.Execute();

    EXPECT_EQ(wall.wall().Breakable, GetParam().breakable);
    EXPECT_EQ(wall.wall().BreakCount, GetParam().countAfter);
}

INSTANTIATE_TEST_SUITE_P(MoveBallSystem, WallCount,
                         testing::Values(WallCase{"BeforeFirstPop", true, false, 3},
                                         WallCase{"AfterFirstPop", true, true, 2},
                                         WallCase{"NotBreakable", false, true, 3}),
                         CaseName());

TEST(MoveBallSystem, DestroyedBallsStayPut) {
    TestWorld world(TestWorld::Board());
    GameEntity& ball = world.AddBall(glm::vec3(0.0F), glm::vec3(1.0F, 0.0F, 0.0F));
    ball.isDestroyed(true);
    MoveBallSystem system(world.contexts(), world.engine().physics(), world.engine().time());

    world.BeginFrame(Dt);
    system.Execute();

    EXPECT_EQ(ball.position().Value, glm::vec3(0.0F));
}

}  // namespace

namespace {

// A ball that has just bounced off the side of an obstacle at a shallow angle
// touches it still; its next sweep, which starts half a ball behind it, grazes
// that side again.
TEST(MoveBallSystem, ABallLeavingASideItTouchesTravelsOnInsteadOfSticking) {
    TestWorld world(TestWorld::Board());
    // Side at x = 1.3, from z = -2.8 to z = -2.2; the ball touches it.
    GameEntity& obstacle = world.AddObstacle(glm::vec3(1.0F, 0.0F, -2.5F), glm::vec3(0.6F));
    const glm::vec3 direction = glm::normalize(glm::vec3(0.036F, 0.0F, 1.0F));
    GameEntity& ball = world.AddBall(glm::vec3(1.55F, 0.0F, -2.78F), direction);
    MoveBallSystem system(world.contexts(), world.engine().physics(), world.engine().time());

    world.BeginFrame(Dt);
    system.Execute();

    ExpectNear(ball.position().Value, glm::vec3(1.55F, 0.0F, -2.78F) + direction * 0.6F);
    EXPECT_EQ(ball.ballDirection().Direction, direction);
    EXPECT_FALSE(obstacle.hasObstacleHit());
}

}  // namespace

namespace {

// Forty balls for ten seconds in a walled box with four obstacles: none may slip
// through a wall or an obstacle, and none may come to a stop.
TEST(MoveBallSystem, BallsInAWalledBoxStayInsideAndKeepMoving) {
    TestWorld world(TestWorld::Board());
    constexpr float half = 4.0F;
    world.AddWallCollider(glm::vec3(half + 0.5F, 0.0F, 0.0F), glm::vec3(1.0F, 1.0F, 2.0F * half + 2.0F));
    world.AddWallCollider(glm::vec3(-half - 0.5F, 0.0F, 0.0F), glm::vec3(1.0F, 1.0F, 2.0F * half + 2.0F));
    world.AddWallCollider(glm::vec3(0.0F, 0.0F, half + 0.5F), glm::vec3(2.0F * half + 2.0F, 1.0F, 1.0F));
    world.AddWallCollider(glm::vec3(0.0F, 0.0F, -half - 0.5F), glm::vec3(2.0F * half + 2.0F, 1.0F, 1.0F));
    const std::vector<glm::vec3> obstacles{
        {-2.0F, 0.0F, -2.0F}, {2.0F, 0.0F, -2.0F}, {-2.0F, 0.0F, 2.0F}, {2.0F, 0.0F, 2.0F}};
    for (const glm::vec3& center : obstacles) {
        world.AddObstacle(center, glm::vec3(1.0F));
    }
    std::vector<GameEntity*> balls;
    for (int i = 0; i < 40; ++i) {
        const float angle = 0.37F + 0.61F * static_cast<float>(i);
        const glm::vec3 start(-3.5F + 0.175F * static_cast<float>(i), 0.0F, i % 2 == 0 ? -0.5F : 0.5F);
        balls.push_back(&world.AddBall(start, glm::vec3(std::cos(angle), 0.0F, std::sin(angle))));
    }
    MoveBallSystem system(world.contexts(), world.engine().physics(), world.engine().time());
    constexpr float r = 0.25F;
    constexpr float CornerRounding = 0.02F;
    std::vector<int> still(balls.size(), 0);

    for (int frame = 0; frame < 600; ++frame) {
        std::vector<glm::vec3> before;
        before.reserve(balls.size());
        for (const GameEntity* ball : balls) {
            before.push_back(ball->position().Value);
        }
        world.BeginFrame(1.0F / 60.0F);
        system.Execute();
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const glm::vec3 p = balls[i]->position().Value;
            // A ball can end a frame where it began, going into a wall and straight out
            // again, but not frame after frame.
            still[i] = glm::length(p - before[i]) < 1e-3F ? still[i] + 1 : 0;
            ASSERT_LT(still[i], 3) << "ball " << i << " stopped in frame " << frame;
            ASSERT_LE(std::abs(p.x), half - r + 1e-3F) << "ball " << i << " left the box in frame " << frame;
            ASSERT_LE(std::abs(p.z), half - r + 1e-3F) << "ball " << i << " left the box in frame " << frame;
            for (const glm::vec3& center : obstacles) {
                const glm::vec2 outside = glm::max(
                    glm::abs(glm::vec2(p.x - center.x, p.z - center.z)) - glm::vec2(0.5F), glm::vec2(0.0F));
                // The physics world finds contacts on box corners rounded by its collision
                // margin, so a ball may clip a corner by up to that much.
                ASSERT_GE(glm::length(outside), r - CornerRounding)
                    << "ball " << i << " entered an obstacle in frame " << frame;
            }
        }
    }
}

}  // namespace

namespace {

struct CornerCase {
    const char* name;
    glm::vec3 size;  // a box centred on the origin
    bool wall;       // a breakable wall, else an obstacle
};

class CornerGraze : public testing::TestWithParam<CornerCase> {};

// Paths at 45 degrees past the corner (x, z) = (size.x / 2, -size.z / 2), their
// nearest approach to it stepped by 0.001 across the ball's radius (never exactly
// on it): the sharp corner bounces every ball that comes within its radius and
// leaves every other one on its way, untouched.
TEST_P(CornerGraze, EveryPathWithinTheRadiusBouncesAndNoOtherIsTouched) {
    constexpr float Travel = 2.0F;
    TestWorld world(TestWorld::Board());
    const glm::vec3 size = GetParam().size;
    GameEntity& piece = GetParam().wall ? world.AddWall(glm::vec3(0.0F), size, true, 1000)
                                        : world.AddObstacle(glm::vec3(0.0F), size);
    world.data().isFirstInput(true);
    const float radius = world.config().BallSize() * 0.5F;
    const glm::vec3 corner(size.x * 0.5F, 0.0F, -size.z * 0.5F);
    const glm::vec3 direction = glm::normalize(glm::vec3(1.0F, 0.0F, 1.0F));
    const glm::vec3 outwards = glm::normalize(glm::vec3(1.0F, 0.0F, -1.0F));
    GameEntity& ball = world.AddBall(glm::vec3(0.0F), direction);
    MoveBallSystem system(world.contexts(), world.engine().physics(), world.engine().time());

    for (int step = -100; step < 100; ++step) {
        const float miss = (static_cast<float>(step) + 0.5F) * 0.001F;
        const glm::vec3 start = corner + outwards * (radius + miss) - direction * (Travel * 0.5F);
        ball.ReplacePosition(start);
        ball.ballDirection().Direction = direction;
        const int count_before = GetParam().wall ? piece.wall().BreakCount : 0;
        if (piece.hasObstacleHit()) {
            piece.RemoveObstacleHit();
        }

        system.MoveBall(ball, Travel);

        const bool touched =
            GetParam().wall ? piece.wall().BreakCount != count_before : piece.hasObstacleHit();
        SCOPED_TRACE(testing::Message() << "passing " << miss << " beyond the radius");
        if (miss < 0.0F) {
            EXPECT_TRUE(touched);
            EXPECT_NE(ball.ballDirection().Direction, direction);
        } else {
            EXPECT_FALSE(touched);
            EXPECT_EQ(ball.ballDirection().Direction, direction);
            ExpectNear(ball.position().Value, start + direction * Travel);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MoveBallSystem, CornerGraze,
                         testing::Values(CornerCase{"Box", glm::vec3(0.6F), false},
                                         CornerCase{"Wall", glm::vec3(1.2F, 0.6F, 0.15F), true},
                                         CornerCase{"Line", glm::vec3(0.9F, 0.6F, 0.1F), false}),
                         CaseName());

}  // namespace
