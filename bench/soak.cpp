// A long session in one process: level after level is built, played for three
// seconds with a pop dropped on a ball (so chains grow, coins are saved every
// frame, the first pops burst into particles and sounds) and cleared, as a player going
// from the main menu into play and back does thousands of times. The progress
// goes to a real store and the analytics to a real log in a data folder of its
// own. Resident memory after 100, 1 000 and 10 000 levels shows whether
// anything grows with the number of levels played.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/input/Input.h"
#include "engine/services/Analytics.h"
#include "engine/services/SqliteKeyValueStore.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"
#include "support/DropPop.h"
#include "support/TestWorld.h"

namespace {

constexpr float kFrameSeconds = 1.0F / 60.0F;
constexpr int kFramesPerLevel = 180;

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

std::filesystem::path FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pc-soak-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

void BM_Soak(benchmark::State& state) {
    const auto levels = static_cast<int>(state.range(0));
    const std::filesystem::path folder = FreshDataFolder();
    for ([[maybe_unused]] auto _ : state) {
        auto opened = engine::SqliteKeyValueStore::Open(folder / "progress.db");
        if (!opened.store) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        TestWorld world(TestWorld::Options()
                            .Data(TestData::Shipped())
                            .Seed(7)
                            .Run(TestWorld::Systems::Game)
                            .Store(std::move(opened.store)));
        if (!world.engine().analytics().Open(folder / "analytics.jsonl").ok()) {
            state.SkipWithError("cannot open the analytics log");
            return;
        }
        // Past the first-placement tutorial, which holds every pop's life still.
        Registry::GameTutorial(true);
        world.StartGame();
        Contexts& contexts = world.contexts();
        const auto frame = [&] {
            engine::Input& input = world.engine().input();
            input.BeginFrame();
            (void)world.backend().PollEvents(input);
            world.engine().RunFrame(kFrameSeconds);
        };
        std::int64_t entities_built = 0;
        for (int level = 0; level < levels; ++level) {
            // The next layout, into play, three seconds of it with a chain going, back to the menu.
            contexts.data().ReplaceLevelNumber(level % 20);
            contexts.level().ReplaceLevelStage(Stage::GameStage);
            frame();
            entities_built += contexts.game().count();
            bench::DropPopOnABall(contexts);
            for (int i = 1; i < kFramesPerLevel; ++i) {
                frame();
            }
            contexts.level().ReplaceLevelStage(Stage::MainMenu);
            frame();
            const int played = level + 1;
            if (played == 100 || played == 1000 || played == 10000) {
                state.counters["rss_after_" + std::to_string(played) + "_KiB"] = ResidentKiB();
            }
        }
        state.counters["rss_at_end_KiB"] = ResidentKiB();
        state.counters["entities_per_level"] =
            static_cast<double>(entities_built) / static_cast<double>(levels);
        state.counters["coins"] = contexts.data().currency().Count;
    }
    state.counters["levels"] = levels;
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_Soak)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
