#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/scenarios/Scenario.h"
#include "config/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// The level's two rings, as its file lays them out.
struct Ring {
    glm::vec3 centre;
    float radius;
    float start_angle;
    float speed;
    int obstacles;
};
constexpr Ring kRings[] = {
    {{0.0F, 0.0F, 2.0F}, 1.2F, 0.0F, 90.0F, 4},
    {{0.0F, 0.0F, -2.0F}, 1.0F, 30.0F, -45.0F, 3},
};

float AngleOf(const nlohmann::json& dump, int circle) {
    for (const auto& entity : Scenario::Live(dump, "Circle")) {
        if (entity["Circle"]["Index"] == circle) {
            return entity["CircleAngle"]["Value"].get<float>();
        }
    }
    ADD_FAILURE() << "no circle " << circle;
    return 0.0F;
}

// Where obstacle k of the ring stands at angle degrees.
glm::vec3 RingPlace(const Ring& ring, float angle, int k) {
    const float theta = (angle + 360.0F / static_cast<float>(ring.obstacles) * static_cast<float>(k)) *
                        std::numbers::pi_v<float> / 180.0F;
    return ring.centre + ring.radius * glm::vec3(std::cos(theta), 0.0F, std::sin(theta));
}

// Every obstacle of every ring stands where its ring's angle puts it.
void ExpectObstaclesOnTheirRings(const nlohmann::json& dump) {
    int on_rings = 0;
    for (const auto& obstacle : Scenario::Live(dump, "ObstacleCircleIndex")) {
        const int circle = obstacle["ObstacleCircleIndex"]["Value"].get<int>();
        const int k = obstacle["ObstacleCircleIndex"]["ObstacleIndex"].get<int>();
        const glm::vec3 expected = RingPlace(kRings[circle], AngleOf(dump, circle), k);
        EXPECT_LT(glm::distance(Scenario::PositionOf(obstacle), expected), 1e-4F)
            << "circle " << circle << " obstacle " << k << " frame " << dump["frame"];
        ++on_rings;
    }
    EXPECT_EQ(on_rings, 7);
}

TEST(CircleScenario, RingsTurnFrameByFrameDuringPlayAndStandStillOnceTheLevelHasEnded) {
    Scenario level("circles", 1);
    // The board is built in the first frame and the rings turn in that same frame.
    nlohmann::json dump = level.Step(1);
    for (int circle = 0; circle < 2; ++circle) {
        EXPECT_NEAR(AngleOf(dump, circle), kRings[circle].start_angle + kRings[circle].speed / 60.0F, 1e-4F);
    }
    ExpectObstaclesOnTheirRings(dump);

    for (int frame = 0; frame < 30; ++frame) {
        const nlohmann::json next = level.Step(1);
        for (int circle = 0; circle < 2; ++circle) {
            EXPECT_NEAR(AngleOf(next, circle) - AngleOf(dump, circle), kRings[circle].speed / 60.0F, 1e-4F);
        }
        ExpectObstaclesOnTheirRings(next);
        dump = next;
    }
    // Half a second on: 45 degrees one way, 22.5 the other, unwrapped.
    EXPECT_NEAR(AngleOf(dump, 0), 46.5F, 1e-3F);
    EXPECT_NEAR(AngleOf(dump, 1), 30.0F - 23.25F, 1e-3F);

    // An ended level leaves its rings where they are.
    dump = level.Play(R"({"stage": "FinishFail"})"
                      "\n"
                      R"({"step": 30})");
    EXPECT_NEAR(AngleOf(dump, 0), 46.5F, 1e-3F);
    EXPECT_NEAR(AngleOf(dump, 1), 30.0F - 23.25F, 1e-3F);
    ExpectObstaclesOnTheirRings(dump);
}

TEST(CircleScenario, TheObstacleCollidersTravelWithTheRing) {
    Scenario level("circles", 1);
    const nlohmann::json start = level.Step(1);
    // 60 and 30 degrees on: each obstacle is clear of its old place, and no other has reached it.
    const nlohmann::json later = level.Step(40);
    const auto obstacles_at = [](const nlohmann::json& dump) {
        std::vector<glm::vec3> places;
        for (const auto& obstacle : Scenario::Live(dump, "ObstacleCircleIndex")) {
            places.push_back(Scenario::PositionOf(obstacle));
        }
        return places;
    };
    // Probes smaller than an obstacle: one meets the collider at its new place, none the old one.
    const auto colliders_near = [&level](glm::vec3 at) {
        std::array<engine::Collider*, 8> found{};
        return level.engine().physics().SphereOverlap(at, 0.05F, Layers::Mask(Layer::Obstacle), found);
    };
    const std::vector<glm::vec3> before = obstacles_at(start);
    const std::vector<glm::vec3> after = obstacles_at(later);
    ASSERT_EQ(before.size(), 7U);
    ASSERT_EQ(after.size(), 7U);
    for (std::size_t i = 0; i < after.size(); ++i) {
        ASSERT_GT(glm::distance(before[i], after[i]), 0.5F);
        EXPECT_EQ(colliders_near(after[i]), 1) << "obstacle " << i;
        EXPECT_EQ(colliders_near(before[i]), 0) << "obstacle " << i;
    }
}

}  // namespace
