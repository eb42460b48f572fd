// The cost of the entity-component-system in one frame: creating and destroying
// entities, the replace-and-announce round trip of Position against a plain
// loop that does the same work by hand, and one warm frame of the event and
// cleanup features with no entities. Heap allocations are counted by the
// replaced global operator new (support/CountingAllocator.h).
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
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
    for (auto _ : state) {
        round();
        benchmark::ClobberMemory();
    }
    AllocationsPerIteration(state, before);
    PerEntity(state, count);
}

struct SumListener final : IPositionListener {
    void OnPosition(GameEntity&, const glm::vec3& value) override { sum += value.x; }
    float sum = 0.0F;
};

// Every entity moves once per frame and its listener is told in the event phase.
void BM_ReplaceAndAnnounce(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Contexts contexts;
    GameContext& game = contexts.game();
    PositionEventSystem events(contexts);
    ecs::IExecuteSystem& phase = events;
    std::vector<SumListener> listeners(static_cast<std::size_t>(count));
    std::vector<GameEntity*> entities;
    for (int i = 0; i < count; ++i) {
        GameEntity* entity = game.CreateEntity();
        entity->AddPosition({});
        entity->AddPositionListener(&listeners[static_cast<std::size_t>(i)]);
        entities.push_back(entity);
    }
    float step = 0.0F;
    const auto frame = [&] {
        step += 1.0F;
        for (GameEntity* entity : entities) {
            entity->ReplacePosition({step, 0.0F, 0.0F});
        }
        phase.Execute();
    };
    frame();
    const long long before = bench::allocationCount.load();
    for (auto _ : state) {
        frame();
    }
    AllocationsPerIteration(state, before);
    PerEntity(state, count);
    benchmark::DoNotOptimize(listeners.front().sum);
}

// The same frame by hand: a vector of positions, a dirty list without
// repeats, and a direct virtual call per changed entity.
class IPlainListener {
  public:
    virtual ~IPlainListener() = default;
    virtual void OnPosition(int entity, const glm::vec3& value) = 0;
};

struct PlainSumListener final : IPlainListener {
    void OnPosition(int, const glm::vec3& value) override { sum += value.x; }
    float sum = 0.0F;
};

void BM_PlainLoop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<glm::vec3> positions(count);
    std::vector<char> isDirty(count, 0);
    std::vector<int> dirty;
    dirty.reserve(count);
    std::vector<PlainSumListener> storage(count);
    std::vector<IPlainListener*> listeners;
    for (auto& listener : storage) {
        listeners.push_back(&listener);
    }
    float step = 0.0F;
    for (auto _ : state) {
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
    }
    PerEntity(state, static_cast<int>(count));
    benchmark::DoNotOptimize(storage.front().sum);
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
    for (auto _ : state) {
        frameEnd.Execute();
        frameEnd.Cleanup();
    }
    AllocationsPerIteration(state, before);
}

BENCHMARK(BM_CreateDestroy)->RangeMultiplier(10)->Range(1, 100000);
BENCHMARK(BM_ReplaceAndAnnounce)->RangeMultiplier(10)->Range(1, 100000);
BENCHMARK(BM_PlainLoop)->RangeMultiplier(10)->Range(1, 100000);
BENCHMARK(BM_WarmFrame);

// Passes the console output through and keeps each run's time, so that the
// round trip can be set against the plain loop at the end.
class RatioReporter final : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\nreplace-and-announce / plain loop:\n");
        for (int count = 1; count <= 100000; count *= 10) {
            const auto framework = times_.find("BM_ReplaceAndAnnounce/" + std::to_string(count));
            const auto plain = times_.find("BM_PlainLoop/" + std::to_string(count));
            if (framework != times_.end() && plain != times_.end() && plain->second > 0.0) {
                std::printf("  N = %6d: %.1fx\n", count, framework->second / plain->second);
            }
        }
    }

  private:
    std::map<std::string, double> times_;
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
