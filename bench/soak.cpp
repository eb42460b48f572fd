// A long session in one process: level after level is built, played for a few
// frames and cleared, as a player going from the main menu into play and back
// does thousands of times. Resident memory after the first 100 levels and after
// the last one shows whether anything grows with the number of levels played.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "core/GameStartUp.h"
#include "core/GameWorld.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"
#include "support/ShippedData.h"

namespace {

constexpr float kFrameSeconds = 1.0F / 60.0F;
constexpr int kFramesPerLevel = 5;
constexpr int kWarmLevels = 100;

double ResidentKiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void BM_Soak(benchmark::State& state) {
    const auto levels = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::HeadlessBackend backend;
        GameWorld world(backend, std::make_unique<engine::MemoryKeyValueStore>(), 7);
        GameStartUp::Start(world, bench::ShippedData(), {});
        const auto frame = [&] {
            engine::Input& input = world.engine().input();
            input.BeginFrame();
            (void)backend.PollEvents(input);
            world.engine().RunFrame(kFrameSeconds);
        };
        double warm = 0.0;
        for (int level = 0; level < levels; ++level) {
            // The next layout, into play, a few frames of it, back to the menu.
            world.contexts().data().ReplaceLevelNumber(level % 20);
            world.contexts().level().ReplaceLevelStage(Stage::GameStage);
            for (int i = 0; i < kFramesPerLevel; ++i) {
                frame();
            }
            world.contexts().level().ReplaceLevelStage(Stage::MainMenu);
            frame();
            if (level + 1 == kWarmLevels) {
                warm = ResidentKiB();
            }
        }
        const double end = ResidentKiB();
        state.counters["rss_after_100_KiB"] = warm;
        state.counters["rss_at_end_KiB"] = end;
        state.counters["growth_KiB"] = end - warm;
    }
    state.counters["levels"] = levels;
}

BENCHMARK(BM_Soak)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
