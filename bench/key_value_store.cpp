// One write to the player's store, paced like the game paces them (at most one
// per frame, 60 a second), so the log and the checkpoints behave as in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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

template <typename Write>
void PacedWrites(benchmark::State& state, Write write) {
    const auto path = FreshStorePath();
    auto opened = engine::SqliteKeyValueStore::Open(path);
    if (!opened.store) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    std::int32_t n = 0;
    auto next_frame = Clock::now();
    for (auto _ : state) {
        const auto start = Clock::now();
        write(*opened.store, n++);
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
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    opened.store.reset();
    std::filesystem::remove_all(path.parent_path());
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

// 1200 writes (20 s of play) each, so the run includes the log's automatic
// checkpoint, which comes about every 1000 writes and shows in max_us.
BENCHMARK(BM_WriteInt)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteText)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
