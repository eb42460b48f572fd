// From nothing to the first drawn frame, in this process: the game's files loaded
// and checked, a store opened in a fresh data folder, the world made and the game
// started, its first frame run. What starting the program adds before main()
// (the loader, the libraries) is not in it.
//
// Window: the same as the desktop game starts, in a 540x960 window with its GL
// renderer (software GL under xvfb-run), the first frame drawn and presented;
// the window is opened anew every time, as a launch does.
// Headless: without a window, as scripted runs, the bot and the tests start.
// Counters split the time: window_ms opening the window and its renderer,
// load_ms reading the files and opening the store, start_ms making the world and
// starting the game (its scenes, systems and the views made ahead), frame_ms the
// first frame run, drawn and presented.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "core/GameData.h"
#include "core/GameStartUp.h"
#include "core/GameWorld.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/services/SqliteKeyValueStore.h"
#include "support/TestData.h"

namespace {

constexpr float kFrameSeconds = engine::HeadlessBackend::kFrameSeconds;

class DataFolder {
  public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pc-start-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    [[nodiscard]] std::filesystem::path store() const { return path_ / "progress.db"; }

  private:
    std::filesystem::path path_;
};

// A started game; taken down after the timing, as quitting is no part of starting.
struct Game {
    GameData data;
    std::unique_ptr<GameWorld> world;
};

// Milliseconds spent in each step, over all iterations.
struct Steps {
    double window = 0.0;
    double load = 0.0;
    double start = 0.0;
    double frame = 0.0;

    void Report(benchmark::State& state) const {
        const auto per = [&state](double total) { return total / static_cast<double>(state.iterations()); };
        state.counters["window_ms"] = per(window);
        state.counters["load_ms"] = per(load);
        state.counters["start_ms"] = per(start);
        state.counters["frame_ms"] = per(frame);
    }
};

class Stopwatch {
  public:
    // The milliseconds since the last lap, added to `total`.
    void Lap(double& total) {
        const auto now = std::chrono::steady_clock::now();
        total += std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
    }

  private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Loads, opens the store and starts the game on `backend`; runs its first frame
// and hands the engine to `draw`. False when a file or the store failed.
template <typename Draw>
bool StartAndRunFirstFrame(Game& game, engine::IBackend& backend, const DataFolder& folder, Steps& steps,
                           Draw draw) {
    Stopwatch watch;
    if (!game.data.Load(TestData::Assets()).ok()) {
        return false;
    }
    auto opened = engine::SqliteKeyValueStore::Open(folder.store());
    if (!opened.store) {
        return false;
    }
    watch.Lap(steps.load);
    game.world = std::make_unique<GameWorld>(backend, std::move(opened.store), 1);
    GameStartUp::Start(*game.world, game.data, {});
    watch.Lap(steps.start);
    game.world->engine().RunFrame(kFrameSeconds);
    draw(game.world->engine());
    watch.Lap(steps.frame);
    return true;
}

void Window(benchmark::State& state) {
    if (!engine::SdlBackend::DisplayAvailable()) {
        state.SkipWithError("needs a display with GL 3.3 (run under xvfb-run)");
        return;
    }
    Steps steps;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        const DataFolder folder;
        state.ResumeTiming();
        Stopwatch watch;
        std::unique_ptr<engine::SdlBackend> window;
        if (!engine::SdlBackend::Open(window, false).ok()) {
            state.SkipWithError("the window did not open");
            return;
        }
        watch.Lap(steps.window);
        Game game;
        const bool started =
            StartAndRunFirstFrame(game, *window, folder, steps, [&window](engine::Engine& running) {
                running.Render(*window->renderer());
                window->Present();
            });
        state.PauseTiming();
        game.world.reset();
        window.reset();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the game did not start");
            return;
        }
    }
    steps.Report(state);
}

void Headless(benchmark::State& state) {
    Steps steps;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        const DataFolder folder;
        state.ResumeTiming();
        engine::HeadlessBackend backend;
        Game game;
        const bool started = StartAndRunFirstFrame(game, backend, folder, steps, [](engine::Engine&) {});
        state.PauseTiming();
        game.world.reset();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the game did not start");
            return;
        }
    }
    steps.Report(state);
}

}  // namespace

BENCHMARK(Window)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Headless)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
