// Heap allocations of whole engine frames of the game as it is played, once warm.
//
// Play: a new installation on a shipped level (1, the empty board, or 19: walls,
// breakable walls, bands, a fan, two turning circles, an obstacle) with all three
// tray slots filled. A simple player drops a tray pop ahead of a ball whenever no
// pop is alive on the board, through pointer presses, holds and releases as a
// finger would. After a warm-up of kWarmUpFrames the timed loop plays one frame
// per iteration: balls bounce off walls and obstacles, pops are made and burst,
// walls count down and break.
//
// Moving: the same levels with no pop ever placed, so nothing is created: balls
// only move and bounce.
//
// Every allocation is counted by the replaced global operator new; Bullet's blocks
// come from the engine's pool of them, which takes new ones through it. Counters per frame: "allocs"
// and "bytes"; per run: "pops_made", "balls_used", "walls_broken".
//
// PC_TRACE_ALLOCATIONS=N prints the call stacks (raw addresses, for addr2line)
// of the first N allocations of the timed frames to stderr: where to look.
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "config/IGameConfig.h"
#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "generated/Contexts.h"
#include "input/ProcessInputSystem.h"
#include "level/LevelAdjustmentSystem.h"
#include "persistence/Registry.h"
#include "support/CountingAllocator.h"
#include "support/TestWorld.h"

namespace {

// Stacks still to print; set for the timed frames only.
std::atomic<long long> tracesLeft{0};
thread_local bool tracing = false;

void Trace() {
    if (tracesLeft.load(std::memory_order_relaxed) <= 0 || tracing) {
        return;
    }
    // backtrace may allocate the first time it runs: that one is not traced.
    tracing = true;
    tracesLeft.fetch_sub(1, std::memory_order_relaxed);
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static constexpr char kHeader[] = "-- allocation\n";
    (void)!write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    tracing = false;
}

}  // namespace

namespace {

constexpr float kFrameSeconds = engine::HeadlessBackend::kFrameSeconds;
// Three seconds of game time: the level built, the first pops placed, pools grown.
constexpr int kWarmUpFrames = 180;
// Five seconds of play measured.
constexpr int kMeasuredFrames = 300;
// A pop goes down this long after a finger touches the tray.
constexpr int kCarryFrames = 8;
// Aim where the ball will be a little after the pop is down.
constexpr float kLeadSeconds = 0.35F;
// Pops go down this far inside the board's sides and the tray's end.
constexpr float kMargin = 0.5F;

ecs::Group<GameEntity>& Live(GameContext& game, const ecs::Matcher& component) {
    return game.GetGroup(GameMatcher::AllOf(component).NoneOf(GameMatcher::Destroyed()));
}

// One game of a new installation on a level, with input as a finger gives it.
class PlayedGame {
  public:
    PlayedGame(int levelNumber, bool placePops)
        : world_(TestWorld::Options().Data(TestData::Shipped()).Seed(7).Run(TestWorld::Systems::Game)),
          placePops_(placePops) {
        Registry::LevelNo(levelNumber - 1);
        for (int slot = 0; slot < 3; ++slot) {
            Registry::SetMergeSlotLevel(slot, 0);
        }
        world_.StartGame();
    }

    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

    void Frame() {
        if (placePops_) {
            Think();
        }
        engine::Input& input = engine().input();
        input.BeginFrame();
        (void)world_.backend().PollEvents(input);
        engine().RunFrame(kFrameSeconds);
    }

    [[nodiscard]] bool InPlay() {
        LevelContext& level = contexts().level();
        return level.hasLevelStage() && level.levelStage().Stage == Stage::GameStage;
    }

    [[nodiscard]] int popsMade() { return contexts().data().popCount().Value; }
    [[nodiscard]] int ballsUsed() { return contexts().data().collectedBallCount().Value; }
    [[nodiscard]] int brokenWalls() const {
        int broken = 0;
        for (const GameEntity* wall : walls_.entities()) {
            broken += wall->wall().Breakable && wall->wall().BreakCount <= 0 ? 1 : 0;
        }
        return broken;
    }

  private:
    Contexts& contexts() { return world_.contexts(); }
    engine::Engine& engine() { return world_.engine(); }

    void Think() {
        if (carryFrame_ > 0) {
            ++carryFrame_;
            const float along = static_cast<float>(carryFrame_) / static_cast<float>(kCarryFrames);
            if (carryFrame_ < kCarryFrames) {
                world_.backend().QueuePointerMove(ToScreen(from_ + (to_ - from_) * along));
            } else {
                world_.backend().QueuePointerRelease(ToScreen(to_));
                carryFrame_ = 0;
            }
            return;
        }
        if (!InPlay() || pops_.count() != 0 || trayPops_.count() == 0) {
            return;
        }
        const GameEntity* tray_pop = *trayPops_.entities().begin();
        if (!tray_pop->hasCollider() || !Aim()) {
            return;
        }
        from_ = tray_pop->position().Value;
        world_.backend().QueuePointerPress(ToScreen(from_));
        carryFrame_ = 1;
    }

    // The finger's end point ahead of the ball nearest the middle of the board.
    bool Aim() {
        const IGameConfig& config = *contexts().config().gameConfig().value;
        const float half_width =
            LevelAdjustmentSystem::HalfWidthPerAspect * engine().screen().aspect() - kMargin;
        const float lead = config.BallSpeed() * (kLeadSeconds + kCarryFrames * kFrameSeconds);
        float nearest = std::numeric_limits<float>::max();
        for (const GameEntity* ball : balls_.entities()) {
            const glm::vec3 ahead = ball->position().Value + ball->ballDirection().Direction * lead;
            const bool on_board = std::abs(ahead.x) <= half_width &&
                                  ahead.z >= LevelAdjustmentSystem::TrayZ + 1.0F &&
                                  ahead.z <= ProcessInputSystem::MaxCarryZ;
            const float distance = glm::length(glm::vec2(ahead.x, ahead.z));
            if (on_board && distance < nearest) {
                nearest = distance;
                // The carried pop floats ahead of the finger.
                to_ = {ahead.x, 0.0F, ahead.z - ProcessInputSystem::CarryOffsetZ};
            }
        }
        return nearest < std::numeric_limits<float>::max();
    }

    glm::vec2 ToScreen(glm::vec3 world) {
        const glm::vec3 screen = engine().camera().WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    TestWorld world_;
    bool placePops_;
    ecs::Group<GameEntity>& balls_ = Live(contexts().game(), GameMatcher::Ball());
    ecs::Group<GameEntity>& pops_ = Live(contexts().game(), GameMatcher::Pop());
    ecs::Group<GameEntity>& trayPops_ = Live(contexts().game(), GameMatcher::PopToCarry());
    ecs::Group<GameEntity>& walls_ = Live(contexts().game(), GameMatcher::Wall());
    glm::vec3 from_{0.0F};
    glm::vec3 to_{0.0F};
    int carryFrame_ = 0;
};

long long TraceLimit() {
    const char* limit = std::getenv("PC_TRACE_ALLOCATIONS");
    return limit == nullptr ? 0 : std::atoll(limit);
}

void Measure(benchmark::State& state, bool placePops) {
    PlayedGame game(static_cast<int>(state.range(0)), placePops);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        game.Frame();
    }
    const int pops_before = game.popsMade();
    const int balls_before = game.ballsUsed();
    const int walls_before = game.brokenWalls();
    const long long count_before = bench::allocationCount.load();
    const long long bytes_before = bench::allocatedBytes.load();
    tracesLeft = TraceLimit();
    bench::allocationObserver = &Trace;
    for (auto _ : state) {
        game.Frame();
    }
    tracesLeft = 0;
    bench::allocationObserver = nullptr;
    const long long count = bench::allocationCount.load() - count_before;
    const long long bytes = bench::allocatedBytes.load() - bytes_before;
    if (!game.InPlay()) {
        state.SkipWithError("the level ended during the measured frames");
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
    state.counters["pops_made"] = game.popsMade() - pops_before;
    state.counters["balls_used"] = game.ballsUsed() - balls_before;
    state.counters["walls_broken"] = game.brokenWalls() - walls_before;
}

void Play(benchmark::State& state) {
    Measure(state, true);
}

void Moving(benchmark::State& state) {
    Measure(state, false);
}

}  // namespace

BENCHMARK(Play)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(19)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Moving)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(19)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
