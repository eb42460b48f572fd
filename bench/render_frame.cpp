// Drawing one frame of level 19 of the shipped set with the GL renderer, in a
// 540x960 window (run under xvfb-run for software GL), vsync off. The balls and
// pops are the level's own plus added ones up to the counts given; the pops
// hover above the board, as in level_frame, so the frame stays alike from one
// iteration to the next. The game runs one frame between iterations, untimed.
//
// BuildAndSubmit: the CPU side of a frame, gathering the scene and the canvas
// into the draw list and handing it to GL (buffers filled, draws issued), in
// milliseconds; counters: draw calls and heap allocations per frame.
// WholeFrame: the same and the swap that waits for the driver to finish the
// picture; the fps counter is frames per second of wall-clock time.
// Overdraw: the pixels each pass shades (those passing the depth and stencil
// tests), per pixel of the window: "overdraw" is all of them together, the
// other counters one pass each. Counting waits for every frame to finish, so
// its time is no frame rate.
#include <array>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "support/CountingAllocator.h"
#include "support/Level19Board.h"

namespace {

engine::SdlBackend* Window() {
    static std::unique_ptr<engine::SdlBackend> window = [] {
        std::unique_ptr<engine::SdlBackend> opened;
        if (engine::SdlBackend::DisplayAvailable() && engine::SdlBackend::Open(opened, false).ok()) {
            opened->vsync(false);
        }
        return opened;
    }();
    return window.get();
}

void DrawToWindow(engine::Engine& engine) {
    engine.Render(*Window()->renderer());
    Window()->Present();
}

void BuildAndSubmit(benchmark::State& state) {
    engine::SdlBackend* window = Window();
    if (window == nullptr) {
        state.SkipWithError("needs a display with GL 3.3 (run under xvfb-run)");
        return;
    }
    bench::Level19Board board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), DrawToWindow);
    long long allocations = 0;
    for ([[maybe_unused]] auto _ : state) {
        const long long before = bench::allocationCount.load();
        board.engine().Render(*window->renderer());
        allocations += bench::allocationCount.load() - before;
        state.PauseTiming();
        window->Present();
        board.engine().RunFrame(bench::Level19Board::FrameSeconds);
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = window->renderer()->drawCalls();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void WholeFrame(benchmark::State& state) {
    engine::SdlBackend* window = Window();
    if (window == nullptr) {
        state.SkipWithError("needs a display with GL 3.3 (run under xvfb-run)");
        return;
    }
    bench::Level19Board board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), DrawToWindow);
    for ([[maybe_unused]] auto _ : state) {
        board.engine().Render(*window->renderer());
        window->Present();
        state.PauseTiming();
        board.engine().RunFrame(bench::Level19Board::FrameSeconds);
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = window->renderer()->drawCalls();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Overdraw(benchmark::State& state) {
    engine::SdlBackend* window = Window();
    if (window == nullptr) {
        state.SkipWithError("needs a display with GL 3.3 (run under xvfb-run)");
        return;
    }
    using Pass = engine::GlRenderer::Pass;
    engine::GlRenderer& renderer = *window->renderer();
    bench::Level19Board board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), DrawToWindow);
    renderer.countShading(true);
    std::array<double, engine::GlRenderer::kPassCount> shaded{};
    for ([[maybe_unused]] auto _ : state) {
        board.engine().Render(renderer);
        window->Present();
        for (std::size_t i = 0; i < shaded.size(); ++i) {
            shaded[i] += static_cast<double>(renderer.shadedPixels(static_cast<Pass>(i)));
        }
        state.PauseTiming();
        board.engine().RunFrame(bench::Level19Board::FrameSeconds);
        state.ResumeTiming();
    }
    renderer.countShading(false);

    const engine::Screen& screen = window->screen();
    const double per_frame = static_cast<double>(state.iterations()) * screen.width() * screen.height();
    static constexpr std::array<const char*, engine::GlRenderer::kPassCount> kNames{
        "shadow_layer", "opaque", "outlines", "shadows", "translucent", "trails", "sparks", "text", "canvas"};
    double total = 0.0;
    for (std::size_t i = 0; i < shaded.size(); ++i) {
        state.counters[kNames[i]] = shaded[i] / per_frame;
        total += shaded[i];
    }
    state.counters["overdraw"] = total / per_frame;
}

}  // namespace

BENCHMARK(BuildAndSubmit)
    ->ArgNames({"balls", "pops"})
    ->Args({30, 50})
    ->Args({1, 1})
    ->Args({10, 10})
    ->Args({100, 100})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The CPU column is all the process's threads: software GL's rasteriser too.
BENCHMARK(WholeFrame)
    ->ArgNames({"balls", "pops"})
    ->Args({30, 50})
    ->Args({1, 1})
    ->Args({10, 10})
    ->Args({100, 100})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

BENCHMARK(Overdraw)
    ->ArgNames({"balls", "pops"})
    ->Args({30, 50})
    ->Args({100, 100})
    ->Args({1000, 1000})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
