// Heap allocations of whole engine frames of the game as it is played, once warm.
//
// Play: a new installation on a shipped level (1, the empty board; 7, breakable
// walls that break within the measured frames; or 19: walls, breakable walls,
// bands, a fan, two turning circles, an obstacle) with all three
// tray slots filled, played by the finger of bench::BusyGame. After a warm-up of
// kWarmUpFrames the timed loop plays one frame per iteration: balls bounce off
// walls and obstacles, pops are made and burst, walls count down and break.
//
// BusyPlay: the same with the ball count, pop size and pop lifetime upgrades at
// their top levels: chains of pops over a crowded board, walls shattering, trails
// and particles. Its warm-up goes on through a first level change (the level's
// end, its panel, the main menu and the next build) and into the next level;
// within the measured frames that level ends too and the one after it starts.
//
// Moving: the same levels with no pop ever placed, so nothing is created: balls
// only move and bounce.
//
// Every allocation is counted by the replaced global operator new; Bullet's blocks
// come from the engine's pool of them, which takes new ones through it. Counters:
// "allocs" and "bytes" per frame of play (a frame that starts and ends in the game
// stage) over "play_frames" of them; "change_allocs" per frame over the
// "change_frames" that end a level, show its panel or the main menu, or build the
// next level; per run: "pops_made", "walls_broken", "levels_ended".
//
// PC_TRACE_ALLOCATIONS=N prints the call stacks (raw addresses, for addr2line)
// of the first N allocations of the timed frames to stderr: where to look.
#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "support/BusyGame.h"
#include "support/CountingAllocator.h"

namespace {

// Stacks still to print, and those of the frame running, kept in fixed storage
// until the frame is known to be one of play.
std::atomic<long long> tracesLeft{0};
thread_local bool tracing = false;
constexpr int kStackDepth = 24;
constexpr int kStacksPerFrame = 64;
std::array<std::array<void*, kStackDepth>, kStacksPerFrame> frameStacks{};
std::array<int, kStacksPerFrame> frameDepths{};
int frameStackCount = 0;

void Trace() {
    if (tracesLeft.load(std::memory_order_relaxed) <= 0 || tracing || frameStackCount == kStacksPerFrame) {
        return;
    }
    // backtrace may allocate the first time it runs: that one is not traced.
    tracing = true;
    tracesLeft.fetch_sub(1, std::memory_order_relaxed);
    const auto slot = static_cast<std::size_t>(frameStackCount++);
    frameDepths[slot] = backtrace(frameStacks[slot].data(), kStackDepth);
    tracing = false;
}

// Prints the stacks kept for the frame just run, or forgets them.
void EndFrameTraces(bool print) {
    static constexpr char kHeader[] = "-- allocation\n";
    for (int i = 0; print && i < frameStackCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        (void)!write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
        backtrace_symbols_fd(frameStacks[slot].data(), frameDepths[slot], STDERR_FILENO);
    }
    frameStackCount = 0;
}

}  // namespace

namespace {

// Three seconds of game time: the level built, the first pops placed, pools grown.
constexpr int kWarmUpFrames = 180;
// Ten seconds of play measured: in busy play, levels end and the next ones start.
constexpr int kMeasuredFrames = 600;

using bench::BusyGame;

long long TraceLimit() {
    const char* limit = std::getenv("PC_TRACE_ALLOCATIONS");
    return limit == nullptr ? 0 : std::atoll(limit);
}

// Allocations of the measured frames, split by what the frame did.
struct FrameTally {
    long long playFrames = 0;
    long long playAllocations = 0;
    long long playBytes = 0;
    long long changeFrames = 0;
    long long changeAllocations = 0;
};

void Measure(benchmark::State& state, bool placePops, bool busy) {
    BusyGame game(static_cast<int>(state.range(0)), placePops, busy);
    game.WarmUp(kWarmUpFrames);
    const int pops_before = game.popsMade();
    const int walls_before = game.brokenWalls();
    const int levels_before = game.levelsEnded();
    long long traces_left = TraceLimit();
    FrameTally tally;
    for ([[maybe_unused]] auto _ : state) {
        const bool was_in_play = game.InPlay();
        const long long count_before = bench::allocationCount.load();
        const long long bytes_before = bench::allocatedBytes.load();
        tracesLeft = traces_left;
        bench::allocationObserver = &Trace;
        game.Frame();
        bench::allocationObserver = nullptr;
        const long long count = bench::allocationCount.load() - count_before;
        const bool played = was_in_play && game.InPlay();
        EndFrameTraces(true);
        if (played) {
            ++tally.playFrames;
            tally.playAllocations += count;
            tally.playBytes += bench::allocatedBytes.load() - bytes_before;
        } else {
            ++tally.changeFrames;
            tally.changeAllocations += count;
        }
        traces_left = tracesLeft.load();
    }
    tracesLeft = 0;
    const auto per = [](long long total, long long frames) {
        return frames == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(frames);
    };
    state.counters["allocs"] = per(tally.playAllocations, tally.playFrames);
    state.counters["bytes"] = per(tally.playBytes, tally.playFrames);
    state.counters["play_frames"] = static_cast<double>(tally.playFrames);
    state.counters["change_allocs"] = per(tally.changeAllocations, tally.changeFrames);
    state.counters["change_frames"] = static_cast<double>(tally.changeFrames);
    state.counters["pops_made"] = game.popsMade() - pops_before;
    state.counters["walls_broken"] = game.brokenWalls() - walls_before;
    state.counters["levels_ended"] = game.levelsEnded() - levels_before;
}

void Play(benchmark::State& state) {
    Measure(state, true, false);
}

void BusyPlay(benchmark::State& state) {
    Measure(state, true, true);
}

void Moving(benchmark::State& state) {
    Measure(state, false, false);
}

}  // namespace

BENCHMARK(Play)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(7)
    ->Arg(19)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BusyPlay)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(18)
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
