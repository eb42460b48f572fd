// What the level editor pays to check a layout after every edit, as the game's loader
// checks it: the layout written as a JSON document and read back by the loader. The
// baseline is the loader alone reading a document made beforehand; the writer's text is
// what a save costs. Layouts of 1 to 256 pieces (the most a level may hold).
#include <benchmark/benchmark.h>

#include "config/ConfigLoader.h"
#include "editor/LayoutValidation.h"
#include "editor/LevelWriter.h"

namespace {

Layout Walls(std::int64_t count) {
    Layout layout;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto at = static_cast<float>(i);
        layout.walls.push_back({{-2.0F + 0.25F * static_cast<float>(i % 16), 0.0F, -4.0F + 0.03F * at},
                                {0.0F, 15.0F * static_cast<float>(i % 24), 0.0F},
                                i % 2 == 0,
                                static_cast<int>(i % 5)});
    }
    return layout;
}

void CheckAfterAnEdit(benchmark::State& state) {
    const Layout layout = Walls(state.range(0));
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(LayoutValidation::Check(layout, "level.json"));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CheckAfterAnEdit)->RangeMultiplier(16)->Range(1, 256)->Complexity(benchmark::oN);

void LoaderAloneOnAReadyDocument(benchmark::State& state) {
    const nlohmann::json document = LevelWriter::ToJson(Walls(state.range(0)));
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(ConfigLoader::ReadLevelConfig(document, "level.json"));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LoaderAloneOnAReadyDocument)->RangeMultiplier(16)->Range(1, 256)->Complexity(benchmark::oN);

void TextOfASave(benchmark::State& state) {
    const Layout layout = Walls(state.range(0));
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(LevelWriter::ToText(layout));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(TextOfASave)->RangeMultiplier(16)->Range(1, 256)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
