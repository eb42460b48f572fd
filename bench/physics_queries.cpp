// Sphere overlap and sphere sweep against a board of N colliders (boxes,
// cylinders, spheres and prisms spread over 9 x 9.2), in ns per query.
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

constexpr float kBoardWidth = 9.0F;
constexpr float kBoardLength = 9.2F;
constexpr float kBallRadius = 0.15F;
constexpr std::uint32_t kAll = 0xFFFFFFFFU;
// The queries are drawn before timing starts and then reused in turn, so no random number is
// generated inside a measured loop.
constexpr std::size_t kQueryCount = 1024;

// The constructor does all the untimed work: it places the colliders, steps the world and draws
// the queries. The seed is fixed, so runs with the same count and the same placing mode meet the
// same board and the same queries.
struct Board {
    explicit Board(int count, bool follow_transforms) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-kBoardWidth * 0.5F, kBoardWidth * 0.5F);
        std::uniform_real_distribution<float> along(-kBoardLength * 0.5F, kBoardLength * 0.5F);
        std::uniform_real_distribution<float> heading(0.0F, 6.2831853F);
        // Pieces shrink as the board fills so they stay apart.
        const float spacing = std::sqrt(kBoardWidth * kBoardLength / static_cast<float>(count));
        // With 10 pieces the spacing is about 2.88 and the 0.6 cap applies; with 1000 it is about
        // 0.288, which gives a size of about 0.144.
        const float size = std::min(0.6F, spacing * 0.5F);
        // The corners lie about 0.5 from the centre, matching the radius of the cylinder and the
        // sphere, so one scale suits these shapes alike.
        const std::array<glm::vec2, 5> pentagon = {glm::vec2{0.5F, 0.0F},
                                                   {0.155F, 0.476F},
                                                   {-0.405F, 0.294F},
                                                   {-0.405F, -0.294F},
                                                   {0.155F, -0.476F}};
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<engine::Collider> collider;
            // Shapes take turns by index: 10 pieces make three boxes, three cylinders, two spheres
            // and two prisms.
            switch (i % 4) {
                case 0:
                    collider = engine::Collider::Box(glm::vec3(1.0F));
                    break;
                case 1:
                    collider = engine::Collider::Cylinder(0.5F, 1.0F);
                    break;
                case 2:
                    collider = engine::Collider::Sphere(0.5F);
                    break;
                default:
                    collider = engine::Collider::Prism(pentagon, 1.0F);
                    break;
            }
            // Position and rotation are drawn before the branch, so both ways of placing a piece
            // use up the same random numbers and give the same layout.
            const glm::vec3 position(across(random), 0.0F, along(random));
            const glm::quat rotation = glm::angleAxis(heading(random), glm::vec3(0.0F, 1.0F, 0.0F));
            if (follow_transforms) {
                engine::Transform& transform = scene.CreateObject("Piece").transform();
                transform.position(position);
                transform.rotation(rotation);
                transform.localScale(glm::vec3(size));
                // The collider is given the transform's address, so the scene object has to
                // outlive it.
                collider->Follow(&transform);
            } else {
                collider->SetWorldPose(position, rotation, glm::vec3(size));
            }
            // The world gets a reference to the collider itself. Moving the unique_ptr into the
            // vector leaves the collider at the same heap address, so that reference stays good.
            world.Add(*collider);
            colliders.push_back(std::move(collider));
        }
        // The game steps every fixed update, which also rebalances Bullet's broad-phase tree.
        for (int i = 0; i < 10; ++i) {
            world.Step(0.02F);
        }
        for (std::size_t i = 0; i < kQueryCount; ++i) {
            const float angle = heading(random);
            starts.emplace_back(across(random), 0.0F, along(random));
            // Directions have length one and lie flat in the board's plane, so a sweep's distance
            // is in board units.
            directions.emplace_back(std::cos(angle), 0.0F, std::sin(angle));
        }
    }

    // Member order matters: the scene is built from the time, so the time comes first. Destruction
    // runs backwards, so the colliders go while the world and the scene still exist.
    engine::Time time;
    engine::Scene scene{time};
    engine::PhysicsWorld world;
    std::vector<std::unique_ptr<engine::Collider>> colliders;
    std::vector<glm::vec3> starts;
    std::vector<glm::vec3> directions;
};

void RunOverlap(benchmark::State& state, bool follow) {
    Board board(static_cast<int>(state.range(0)), follow);
    std::array<engine::Collider*, 8> buffer{};
    std::size_t next = 0;
    std::int64_t found = 0;
    for ([[maybe_unused]] auto _ : state) {
        found += board.world.SphereOverlap(board.starts[next], kBallRadius, kAll, buffer);
        // Wraps from 1023 to 0, so longer runs repeat the same queries.
        next = (next + 1) % kQueryCount;
    }
    // Using the sum after the loop keeps the compiler from dropping the queries as dead code.
    benchmark::DoNotOptimize(found);
    state.counters["found/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void RunSweep(benchmark::State& state, bool follow) {
    Board board(static_cast<int>(state.range(0)), follow);
    std::size_t next = 0;
    std::int64_t hits = 0;
    for ([[maybe_unused]] auto _ : state) {
        // One ball step as the game sweeps it: from half a ball behind, a ball and a frame's travel far.
        const auto hit = board.world.SphereSweep(board.starts[next], kBallRadius, board.directions[next],
                                                 kBallRadius + 0.1F, kAll);
        // An empty result is a miss. Each sweep is 0.15 + 0.1 = 0.25 long.
        hits += hit.has_value() ? 1 : 0;
        next = (next + 1) % kQueryCount;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits/query"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_SphereOverlap(benchmark::State& state) {
    RunOverlap(state, false);
}
void BM_SphereSweep(benchmark::State& state) {
    RunSweep(state, false);
}
// The same with every collider following a transform: the cost of checking for moves.
void BM_SphereOverlapFollowing(benchmark::State& state) {
    RunOverlap(state, true);
}
void BM_SphereSweepFollowing(benchmark::State& state) {
    RunSweep(state, true);
}

// Runs with 10, 100, 1000 and 10000 colliders, which shows how the query cost grows with the
// board.
BENCHMARK(BM_SphereOverlap)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK(BM_SphereSweep)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK(BM_SphereOverlapFollowing)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK(BM_SphereSweepFollowing)->RangeMultiplier(10)->Range(10, 10000);

}  // namespace

BENCHMARK_MAIN();
