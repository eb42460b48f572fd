// Writes to the player's store, paced like the game paces them (one frame's
// worth 60 times a second), so the log and its checkpoints behave as in play.
// max_us is the figure that matters: no write may hold up a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/MemoryKeyValueStore.h"
#include "engine/services/SqliteKeyValueStore.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);

std::filesystem::path FreshStorePath() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pc-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return std::filesystem::path(pattern) / "progress.db";
}

template <typename Store, typename Write>
void Paced(benchmark::State& state, Store& store, Write write) {
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    std::int32_t n = 0;
    auto next_frame = Clock::now();
    for ([[maybe_unused]] auto _ : state) {
        const auto start = Clock::now();
        write(store, n++);
        const auto took = std::chrono::duration<double>(Clock::now() - start);
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
        next_frame += kFrame;
        std::this_thread::sleep_until(next_frame);
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double fraction) {
        return micros[std::min(micros.size() - 1,
                               static_cast<std::size_t>(fraction * static_cast<double>(micros.size())))];
    };
    state.counters["min_us"] = micros.front();
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

template <typename Write>
void PacedWrites(benchmark::State& state, Write write) {
    const auto path = FreshStorePath();
    auto opened = engine::SqliteKeyValueStore::Open(path);
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    Paced(state, *opened.store, write);
    opened.store.reset();
    std::filesystem::remove_all(path.parent_path());
}

// The baseline: the same pacing and timing around a write to memory only. Its
// max_us is what the machine's scheduling alone adds to any write.
void BM_MemoryWriteInt(benchmark::State& state) {
    engine::MemoryKeyValueStore store;
    Paced(state, store, [](engine::MemoryKeyValueStore& memory, std::int32_t n) {
        memory.SetInt("CoinCountKey", n);
        benchmark::DoNotOptimize(memory.GetInt("CoinCountKey"));
    });
}

// The second baseline: one page appended to a file with the same pacing, what
// the operating system alone adds to any write that reaches a file.
void BM_FileAppendPage(benchmark::State& state) {
    const auto path = FreshStorePath();
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) {
        state.SkipWithError("cannot create the file");
        return;
    }
    const std::vector<char> page(4096, 'p');
    Paced(state, file, [&](std::FILE* to, std::int32_t /*n*/) {
        benchmark::DoNotOptimize(std::fwrite(page.data(), 1, page.size(), to));
        std::fflush(to);
    });
    std::fclose(file);
    std::filesystem::remove_all(path.parent_path());
}

// The third baseline: 80 us of work on the processor alone, about a store write's
// median, with the same pacing. On a machine shared with other busy programs, its
// max_us is what being taken off the processor adds to anything that lasts as long.
void BM_BusyWaitLikeAWrite(benchmark::State& state) {
    engine::MemoryKeyValueStore store;
    Paced(state, store, [](engine::MemoryKeyValueStore& memory, std::int32_t n) {
        const auto until = Clock::now() + std::chrono::microseconds(80);
        std::int32_t spins = 0;
        while (Clock::now() < until) {
            ++spins;
        }
        memory.SetInt("CoinCountKey", n + spins);
        benchmark::DoNotOptimize(memory.GetInt("CoinCountKey"));
    });
}

void BM_WriteInt(benchmark::State& state) {
    PacedWrites(state,
                [](engine::SqliteKeyValueStore& store, std::int32_t n) { store.SetInt("CoinCountKey", n); });
}

void BM_WriteText(benchmark::State& state) {
    std::string slots = "-2,0,-2,-1,-1,-1,-1,-1,";
    PacedWrites(state, [&](engine::SqliteKeyValueStore& store, std::int32_t n) {
        slots[3] = static_cast<char>('0' + n % 10);
        store.SetString("MergeSlotsKey", slots);
    });
}

// The writes of a level end: one frame resets the coins, the upgrades and the
// slots and advances the level, all committed together when the frame ends.
void BM_LevelEndFrame(benchmark::State& state) {
    static constexpr const char* kKeys[] = {"CoinCountKey",      "MultiplierLevelKey", "PopSizeLevelKey",
                                            "BallCountLevelKey", "PopTimeLevelKey",    "AddedBallCountKey",
                                            "LevelNoKey",        "RandomLevelsKey"};
    PacedWrites(state, [](engine::SqliteKeyValueStore& store, std::int32_t n) {
        store.BeginFrame();
        for (const char* key : kKeys) {
            store.SetInt(key, n);
        }
        for (int slot = 0; slot < 8; ++slot) {
            store.SetString("MergeSlotsKey", "-1,0,-2,-1,-1,-1,-1,-1,");
        }
        store.EndFrame();
    });
}

// Play as the game writes it: the coins every frame, and every 120th frame a
// level end, whose writes are committed together and followed by a checkpoint
// that the worker takes while play goes on.
void BM_PlayWithLevelEnds(benchmark::State& state) {
    constexpr std::int32_t kFramesPerLevel = 120;
    PacedWrites(state, [](engine::SqliteKeyValueStore& store, std::int32_t n) {
        store.BeginFrame();
        store.SetInt("CoinCountKey", n);
        if (n % kFramesPerLevel == kFramesPerLevel - 1) {
            for (const char* key : {"MultiplierLevelKey", "PopSizeLevelKey", "BallCountLevelKey",
                                    "PopTimeLevelKey", "AddedBallCountKey", "LevelNoKey"}) {
                store.SetInt(key, n / kFramesPerLevel);
            }
            store.SetString("MergeSlotsKey", "-1,0,-2,-1,-1,-1,-1,-1,");
            store.Checkpoint();
        }
        store.EndFrame();
    });
}

// 10 000 frames (almost three minutes of play) each, so every run goes through
// several of the log's checkpoints, which would show in max_us if they were
// taken inside a write.
BENCHMARK(BM_MemoryWriteInt)->Iterations(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileAppendPage)->Iterations(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyWaitLikeAWrite)->Iterations(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteInt)->Iterations(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteText)->Iterations(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelEndFrame)->Iterations(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayWithLevelEnds)->Iterations(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
