// The cost of the entity-component-system in one frame: creating and destroying
// entities, the replace-and-announce round trip of Position against a plain
// loop that does the same work by hand, and one warm frame of the event and
// cleanup features with no entities. Heap allocations are counted by the
// replaced global operator new (support/CountingAllocator.h); the round trips
// also report the resident memory their world took, per entity.
//
// On one pinned core, repeated, with the ratios to the plain loop printed last:
//   taskset -c 3 build/release/bench/pc_bench_ecs_frame --benchmark_repetitions=9
//     --benchmark_report_aggregates_only=true --benchmark_filter='/(10000|1000000)$'
// To set a change against an older commit, build that commit's tree in a
// second build folder and run the two executables in turn.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ecs/framework/Feature.h"
#include "generated/AnalyticsCleanupSystems.h"
#include "generated/Contexts.h"
#include "generated/DataEventSystems.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameEventSystems.h"
#include "generated/HapticCleanupSystems.h"
#include "generated/LevelEventSystems.h"
#include "generated/UIEventSystems.h"
#include "support/CountingAllocator.h"

namespace {

// Reported per entity, so that linear growth shows as a flat column.
void PerEntity(benchmark::State& state, int count) {
    state.counters["ns_per_entity"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Resident bytes of the process, after handing freed heap back to the system
// so that what earlier benchmarks released does not hide what this one takes.
long long ResidentBytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void ResidentPerEntity(benchmark::State& state, long long before, int count) {
    state.counters["resident_B_per_entity"] =
        static_cast<double>(ResidentBytes() - before) / static_cast<double>(count);
}

// Allocations per iteration of the timed loop.
void AllocationsPerIteration(benchmark::State& state, long long before) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocationCount.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_CreateDestroy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Contexts contexts;
    GameContext& game = contexts.game();
    std::vector<GameEntity*> entities;
    entities.reserve(static_cast<std::size_t>(count));
    const auto round = [&] {
        for (int i = 0; i < count; ++i) {
            GameEntity* entity = game.CreateEntity();
            entity->AddPosition({static_cast<float>(i), 0.0F, 0.0F});
            entities.push_back(entity);
        }
        for (GameEntity* entity : entities) {
            entity->Destroy();
        }
        entities.clear();
    };
    round();  // warm: entity objects and components exist from here on
    const long long before = bench::allocationCount.load();
    for ([[maybe_unused]] auto _ : state) {
        round();
        benchmark::ClobberMemory();
    }
    AllocationsPerIteration(state, before);
    PerEntity(state, count);
}

// Two listener kinds, picked per entity at run time, so that neither loop can
// resolve the call at compile time.
bool PickFirstKind(std::size_t i) {
    static volatile int period = 2;
    return i % static_cast<std::size_t>(period) == 0;
}

struct SumListener final : IPositionListener {
    void OnPosition(GameEntity&, const glm::vec3& value) override { sum += value.x; }
    float sum = 0.0F;
};

struct MaxListener final : IPositionListener {
    void OnPosition(GameEntity&, const glm::vec3& value) override { top = value.x > top ? value.x : top; }
    float top = 0.0F;
};

// Every entity moves once per frame and its listener is told in the event phase.
void BM_ReplaceAndAnnounce(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const long long resident = ResidentBytes();
    auto contexts = std::make_unique<Contexts>();
    GameContext& game = contexts->game();
    PositionEventSystem events(*contexts);
    ecs::IExecuteSystem& phase = events;
    std::vector<SumListener> sums(static_cast<std::size_t>(count + 1) / 2);
    std::vector<MaxListener> maxima(static_cast<std::size_t>(count + 1) / 2);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        GameEntity* entity = game.CreateEntity();
        entity->AddPosition({});
        entity->AddPositionListener(PickFirstKind(i) ? static_cast<IPositionListener*>(&sums[i / 2])
                                                     : &maxima[i / 2]);
    }
    // The moving entities are walked as a game system walks them: through their group.
    const auto& moving = game.GetGroup(GameMatcher::Position());
    float step = 0.0F;
    const auto frame = [&] {
        step += 1.0F;
        for (GameEntity* entity : moving.entities()) {
            entity->ReplacePosition({step, 0.0F, 0.0F});
        }
        phase.Execute();
    };
    frame();
    ResidentPerEntity(state, resident, count);
    const long long before = bench::allocationCount.load();
    for ([[maybe_unused]] auto _ : state) {
        frame();
    }
    AllocationsPerIteration(state, before);
    PerEntity(state, count);
    benchmark::DoNotOptimize(sums.front().sum);
    benchmark::DoNotOptimize(maxima.front().top);
}

// The same frame by hand: a vector of positions, a dirty list without
// repeats, and a virtual call per changed entity through a pointer whose
// target is known only at run time.
class IPlainListener {
  public:
    virtual ~IPlainListener() = default;
    virtual void OnPosition(int entity, const glm::vec3& value) = 0;
};

struct PlainSumListener final : IPlainListener {
    void OnPosition(int, const glm::vec3& value) override { sum += value.x; }
    float sum = 0.0F;
};

struct PlainMaxListener final : IPlainListener {
    void OnPosition(int, const glm::vec3& value) override { top = value.x > top ? value.x : top; }
    float top = 0.0F;
};

void BM_PlainLoop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const long long resident = ResidentBytes();
    std::vector<glm::vec3> positions(count);
    std::vector<char> isDirty(count, 0);
    std::vector<int> dirty;
    dirty.reserve(count);
    std::vector<PlainSumListener> sums((count + 1) / 2);
    std::vector<PlainMaxListener> maxima((count + 1) / 2);
    std::vector<IPlainListener*> listeners;
    listeners.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        listeners.push_back(PickFirstKind(i) ? static_cast<IPlainListener*>(&sums[i / 2]) : &maxima[i / 2]);
    }
    float step = 0.0F;
    const auto frame = [&] {
        step += 1.0F;
        for (std::size_t i = 0; i < count; ++i) {
            positions[i] = {step, 0.0F, 0.0F};
            if (isDirty[i] == 0) {
                isDirty[i] = 1;
                dirty.push_back(static_cast<int>(i));
            }
        }
        for (int index : dirty) {
            const auto slot = static_cast<std::size_t>(index);
            isDirty[slot] = 0;
            listeners[slot]->OnPosition(index, positions[slot]);
        }
        dirty.clear();
        benchmark::ClobberMemory();
    };
    frame();
    ResidentPerEntity(state, resident, static_cast<int>(count));
    for ([[maybe_unused]] auto _ : state) {
        frame();
    }
    PerEntity(state, static_cast<int>(count));
    benchmark::DoNotOptimize(sums.front().sum);
    benchmark::DoNotOptimize(maxima.front().top);
}

// The end of the per-frame pipeline (the event features, then the cleanup
// features) on contexts with no entities: what a quiet frame costs.
void BM_WarmFrame(benchmark::State& state) {
    Contexts contexts;
    ecs::Feature frameEnd("FrameEnd");
    frameEnd.Add<GameEventSystems>(contexts);
    frameEnd.Add<DataEventSystems>(contexts);
    frameEnd.Add<LevelEventSystems>(contexts);
    frameEnd.Add<UIEventSystems>(contexts);
    frameEnd.Add<GameCleanupSystems>(contexts);
    frameEnd.Add<AnalyticsCleanupSystems>(contexts);
    frameEnd.Add<HapticCleanupSystems>(contexts);
    for (int i = 0; i < 3; ++i) {
        frameEnd.Execute();
        frameEnd.Cleanup();
    }
    const long long before = bench::allocationCount.load();
    for ([[maybe_unused]] auto _ : state) {
        frameEnd.Execute();
        frameEnd.Cleanup();
    }
    AllocationsPerIteration(state, before);
}

// With repetitions, the fastest run is reported beside the median.
double Fastest(const std::vector<double>& runs) {
    return *std::min_element(runs.begin(), runs.end());
}

constexpr int kMostEntities = 1000000;
BENCHMARK(BM_CreateDestroy)->RangeMultiplier(10)->Range(1, kMostEntities)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_ReplaceAndAnnounce)
    ->RangeMultiplier(10)
    ->Range(1, kMostEntities)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_PlainLoop)->RangeMultiplier(10)->Range(1, kMostEntities)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_WarmFrame)->ComputeStatistics("min", Fastest);

// Passes the console output through and keeps each benchmark's times, so
// that the round trip can be set against the plain loop at the end: the
// fastest and the median run, from the repetitions' aggregates when only
// those are reported.
class RatioReporter final : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            Times& times = times_[run.run_name.str()];
            if (run.run_type == Run::RT_Iteration) {
                times.runs.push_back(run.GetAdjustedRealTime());
            } else if (run.aggregate_name == "min") {
                times.fastest = run.GetAdjustedRealTime();
            } else if (run.aggregate_name == "median") {
                times.median = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\nreplace-and-announce / plain loop (fastest run, median run):\n");
        for (int count = 1; count <= kMostEntities; count *= 10) {
            const auto framework = times_.find("BM_ReplaceAndAnnounce/" + std::to_string(count));
            const auto plain = times_.find("BM_PlainLoop/" + std::to_string(count));
            if (framework != times_.end() && plain != times_.end()) {
                std::printf("  N = %7d: %.2fx  %.2fx\n", count,
                            framework->second.Fastest() / plain->second.Fastest(),
                            framework->second.Median() / plain->second.Median());
            }
        }
    }

  private:
    struct Times {
        std::vector<double> runs;
        double fastest = 0.0;
        double median = 0.0;
        [[nodiscard]] double Fastest() const { return fastest > 0.0 ? fastest : ::Fastest(runs); }
        [[nodiscard]] double Median() const {
            if (median > 0.0) {
                return median;
            }
            std::vector<double> sorted = runs;
            std::sort(sorted.begin(), sorted.end());
            return sorted[sorted.size() / 2];
        }
    };
    std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
