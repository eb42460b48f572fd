// The moving part of a level, in microseconds per frame.
//
// ContactTest: the ball-pop contact test alone (the grid built from the pops,
// then every ball's first pop in reach), for B balls and P pops, B = P, on a
// 9 x 9.2 board ("board", crowded as counts grow) and on a board that
// grows with P to keep the density of a typical level ("spread"). ContactWalk
// is the same answer by walking every pop for every ball, for comparison.
//
// Frame: one frame of the ball and pop systems in pipeline order (movement
// with its band overlap and wall and obstacle sweeps, contact test, pop
// timers, fan system, circle and fan turns), the view systems, the Game
// listeners (ball views follow their balls) and cleanup. The board has four
// walls, 10 pieces (obstacles, a turning ring of four, bands) and a fan. The
// pops hover above the balls, so the contact test does all its work every
// frame without using balls up, and the frame stays the same from one
// iteration to the next.
//
// GameFrame: one whole engine frame of the game as it runs, with every system
// of UpdateSystems (physics queries included), the fixed and late pipelines,
// tweens and the views: level 19 of the shipped set (walls, breakable walls,
// bands, a fan, two turning circles, obstacles; 20 balls of its own) with B
// balls and P pops added, the pops hovering above the board as in Frame.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "config/Layers.h"
#include "core/GameData.h"
#include "ecs/framework/Feature.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "generated/Contexts.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameEventSystems.h"
#include "persistence/Registry.h"
#include "presentation/AddViewSystem.h"
#include "presentation/PoolController.h"
#include "presentation/RemoveViewSystem.h"
#include "simulation/BallFanCollideSystem.h"
#include "simulation/BallPopCollideSystem.h"
#include "simulation/CircleRotateSystem.h"
#include "simulation/FanRotationSystem.h"
#include "simulation/MoveBallSystem.h"
#include "simulation/PopContactGrid.h"
#include "simulation/PopTimerSystem.h"
#include "simulation/views/SimulationTemplates.h"
#include "support/CrowdedBoard.h"
#include "support/TestWorld.h"

namespace {

constexpr float BoardWidth = 9.0F;
constexpr float BoardLength = 9.2F;
// A typical level: 50 pops on the board.
constexpr float AreaPerPop = BoardWidth * BoardLength / 50.0F;
constexpr float FrameSeconds = 1.0F / 60.0F;

// Board half sizes for a count of pops: the game's board, or one that keeps the
// density of a typical level.
glm::vec2 HalfBoard(int pops, bool spread) {
    if (!spread) {
        return {BoardWidth * 0.5F, BoardLength * 0.5F};
    }
    const float side = std::sqrt(AreaPerPop * static_cast<float>(pops));
    return glm::vec2(std::max(side, BoardWidth) * 0.5F);
}

class Level {
  public:
    Level(int balls, int pops, bool spread, float popHeight)
        : world_(TestWorld::Options().Config(TestData::kShipped).AtStage(Stage::GameStage)),
          config_(world_.config()) {
        Contexts& contexts = world_.contexts();
        contexts.data().isFirstInput(true);

        const glm::vec2 half = HalfBoard(pops, spread);
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-half.x, half.x);
        std::uniform_real_distribution<float> along(-half.y, half.y);
        std::uniform_real_distribution<float> heading(0.0F, 6.2831853F);
        for (int i = 0; i < pops; ++i) {
            GameEntity& pop = *contexts.game().CreateEntity();
            pop.AddPop(i % 6);
            pop.AddPopTimer(1.0e9F);
            pop.AddPopMultiplier(10);
            pop.AddPosition(glm::vec3(across(random), popHeight, along(random)));
            pop.AddScale(glm::vec3(config_.BasePopSize()));
            pops_.push_back(&pop);
        }
        for (int i = 0; i < balls; ++i) {
            const float angle = heading(random);
            GameEntity& ball = *contexts.game().CreateEntity();
            ball.AddBall(i % 6);
            ball.AddBallDirection(glm::vec3(std::cos(angle), 0.0F, std::sin(angle)));
            ball.AddPosition(glm::vec3(across(random), 0.0F, along(random)));
            ball.AddScale(glm::vec3(config_.BallSize()));
            balls_.push_back(&ball);
        }
    }

    void BuildBoard() {
        Contexts& contexts = world_.contexts();
        const glm::vec2 half = HalfBoard(0, false);
        // Four walls round the board, without entities.
        world_.AddWallCollider(glm::vec3(half.x + 0.5F, 0.0F, 0.0F),
                               glm::vec3(1.0F, 1.0F, half.y * 2.0F + 2.0F));
        world_.AddWallCollider(glm::vec3(-half.x - 0.5F, 0.0F, 0.0F),
                               glm::vec3(1.0F, 1.0F, half.y * 2.0F + 2.0F));
        world_.AddWallCollider(glm::vec3(0.0F, 0.0F, half.y + 0.5F),
                               glm::vec3(half.x * 2.0F + 2.0F, 1.0F, 1.0F));
        world_.AddWallCollider(glm::vec3(0.0F, 0.0F, -half.y - 0.5F),
                               glm::vec3(half.x * 2.0F + 2.0F, 1.0F, 1.0F));
        // Ten pieces: four obstacles, a ring of four turning obstacles, a fast and a slow band.
        for (int i = 0; i < 4; ++i) {
            world_.AddObstacle(glm::vec3(-3.0F + 2.0F * static_cast<float>(i), 0.0F, -2.5F), glm::vec3(0.6F));
        }
        GameEntity& ring = *contexts.game().CreateEntity();
        ring.AddCircle(0);
        ring.AddCircleAngle(0.0F);
        ring.AddCircleRotateSpeed(45.0F);
        ring.AddCircleRange(1.5F);
        ring.AddCircleObstacleCount(4);
        ring.AddPosition(glm::vec3(0.0F, 0.0F, 2.0F));
        for (int k = 0; k < 4; ++k) {
            world_.AddObstacle(glm::vec3(0.0F, 0.0F, 2.0F), glm::vec3(0.5F)).AddObstacleCircleIndex(0, k);
        }
        world_.AddBand(glm::vec3(-2.0F, -0.1F, 0.0F), glm::vec3(3.0F, 0.1F, 1.0F), true);
        world_.AddBand(glm::vec3(2.0F, -0.1F, 0.0F), glm::vec3(3.0F, 0.1F, 1.0F), false);
        GameEntity& fan = *contexts.game().CreateEntity();
        fan.isFan(true);
        fan.AddFanSpeed(90.0F);
        fan.AddRotation(glm::vec3(0.0F));
    }

    void ShowBalls() {
        RegisterSimulationTemplates(world_.templates(), engine().physics(), engine().tweens(), contexts());
        for (GameEntity* ball : balls_) {
            ball->AddAsset("Ball");
        }
    }

    [[nodiscard]] const std::vector<GameEntity*>& balls() const { return balls_; }
    [[nodiscard]] const std::vector<GameEntity*>& pops() const { return pops_; }
    engine::Engine& engine() { return world_.engine(); }
    Contexts& contexts() { return world_.contexts(); }
    PoolController& pools() { return world_.pools(); }

  private:
    TestWorld world_;
    const IGameConfig& config_;
    std::vector<GameEntity*> balls_;
    std::vector<GameEntity*> pops_;
};

void ContactTest(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Level level(count, count, state.range(1) != 0, 0.0F);
    PopContactGrid grid;
    int touched = 0;
    for ([[maybe_unused]] auto _ : state) {
        grid.Build(level.pops());
        touched = 0;
        for (GameEntity* ball : level.balls()) {
            touched += grid.FirstTouched(ball->position().Value) >= 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(touched);
    }
    state.counters["touching"] = touched;
}

void ContactWalk(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Level level(count, count, state.range(1) != 0, 0.0F);
    int touched = 0;
    for ([[maybe_unused]] auto _ : state) {
        touched = 0;
        for (GameEntity* ball : level.balls()) {
            const glm::vec3 point = ball->position().Value;
            for (GameEntity* pop : level.pops()) {
                if (PopContactGrid::Touches(point, pop->position().Value, pop->scale().Value.x)) {
                    ++touched;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(touched);
    }
    state.counters["touching"] = touched;
}

void Frame(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false, 10.0F);
    level.BuildBoard();
    Contexts& contexts = level.contexts();
    {
        ecs::Feature frame;
        engine::Engine& engine = level.engine();
        frame.Add<MoveBallSystem>(contexts, engine.physics(), engine.time());
        frame.Add<BallPopCollideSystem>(contexts);
        frame.Add<PopTimerSystem>(contexts, engine.time());
        frame.Add<BallFanCollideSystem>(contexts);
        frame.Add<CircleRotateSystem>(contexts, engine.time());
        frame.Add<FanRotationSystem>(contexts, engine.time());
        frame.Add<AddViewSystem>(contexts, engine.scene(), level.pools());
        frame.Add<RemoveViewSystem>(contexts);
        frame.Add<GameEventSystems>(contexts);
        frame.Add<GameCleanupSystems>(contexts);
        level.ShowBalls();
        engine::Time& time = level.engine().time();
        // Warm: views made, pools and scratch lists grown.
        for (int i = 0; i < 10; ++i) {
            time.BeginFrame(FrameSeconds);
            frame.Execute();
            frame.Cleanup();
        }
        for ([[maybe_unused]] auto _ : state) {
            time.BeginFrame(FrameSeconds);
            frame.Execute();
            frame.Cleanup();
        }
    }
    int alive = 0;
    for (GameEntity* ball : level.balls()) {
        alive += ball->isEnabled() && !ball->isDestroyed() ? 1 : 0;
    }
    state.counters["balls"] = alive;
}

void GameFrame(benchmark::State& state) {
    TestWorld world(TestWorld::Options().Data(TestData::Shipped()).Seed(5).Run(TestWorld::Systems::Game));
    const GameData& data = world.gameData();
    engine::Engine& engine = world.engine();
    Registry::LevelNo(18);
    world.StartGame();
    // The level is built in the first frame.
    engine.RunFrame(FrameSeconds);

    GameContext& game = world.contexts().game();
    bench::AddCrowd(game, data,
                    {.balls = static_cast<int>(state.range(0)), .pops = static_cast<int>(state.range(1))});
    // Warm: views made, pop-in tweens over, pools and scratch lists grown.
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame(FrameSeconds);
    }
    for ([[maybe_unused]] auto _ : state) {
        engine.RunFrame(FrameSeconds);
    }
    state.counters["balls"] =
        game.GetGroup(GameMatcher::AllOf(GameMatcher::Ball()).NoneOf(GameMatcher::Destroyed())).count();
    state.counters["pops"] =
        game.GetGroup(GameMatcher::AllOf(GameMatcher::Pop()).NoneOf(GameMatcher::Destroyed())).count();
}

}  // namespace

BENCHMARK(ContactTest)
    ->ArgNames({"pops", "spread"})
    ->ArgsProduct({{10, 100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ContactWalk)
    ->ArgNames({"pops", "spread"})
    ->ArgsProduct({{10, 100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame)
    ->ArgNames({"balls", "pops"})
    ->Args({30, 50})
    ->ArgsProduct({{10, 100, 1000}, {10, 100, 1000}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(GameFrame)
    ->ArgNames({"balls", "pops"})
    ->Args({30, 50})
    ->ArgsProduct({{10, 100, 1000}, {10, 100, 1000}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
