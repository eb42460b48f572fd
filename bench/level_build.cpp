// Building a level, and playing the largest one the configuration accepts.
//
// The layouts are written as files and read by the game's own loader, so every
// one is a valid level. Pieces come in blocks of 16 spread over the board: four
// obstacles of every shape, four walls (half of them breakable), a fast and a
// slow band, a fan and a turning circle of four obstacles.
//
// BuildLevel/N: the frame that builds a level of N pieces and 20 balls (the
// board's entities, their views, colliders and effects), from the main menu
// with the pools warm as on every return to play; the complexity fit and
// per_piece (the time per piece) show whether building stays linear in the pieces.
// BuildWorstLevel: the first frame of a new game on the largest valid level
// (the most pieces and balls the loader accepts); load_ms is the start of that
// game before it, which makes the views of the largest board ahead.
// PlayWorstLevel: the frames that follow, every ball moving and bouncing
// (chain 0) or one pop dropped on a ball so the chain spreads through them
// (chain 1); mean and max frame times against the 16.7 ms of 60 fps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "config/ConfigLoader.h"
#include "config/GameFormulas.h"
#include "core/GameData.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"
#include "support/DropPop.h"
#include "support/TestData.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

constexpr int kPiecesPerBlock = 16;
constexpr int kShippedBallCount = 20;

json Position(int slot, float half_width) {
    // Six across and thirteen along the board, then round again on top.
    const float x = std::clamp(-2.25F + static_cast<float>(slot % 6) * 0.9F, -half_width, half_width);
    const float z = -4.2F + static_cast<float>((slot / 6) % 13) * 0.7F;
    return json::array({x, 0.0F, z});
}

json Layout(int pieces) {
    static const char* const kShapes[] = {"Rectangle", "Cylinder", "Hexagon", "Pentagon", "Line"};
    constexpr float kRingRadius = 0.4F;
    const float half_width = ConfigLoader::BoardHalfWidth;
    json layout = {{"obstacles", json::array()},
                   {"fans", json::array()},
                   {"bands", json::array()},
                   {"walls", json::array()},
                   {"circles", json::array()}};
    int slot = 0;
    for (int block = 0; block < pieces / kPiecesPerBlock; ++block) {
        for (int i = 0; i < 4; ++i) {
            layout["obstacles"].push_back({{"position", Position(slot++, half_width)},
                                           {"rotation", {0, 30 * i, 0}},
                                           {"type", kShapes[(block + i) % 5]}});
        }
        for (int i = 0; i < 4; ++i) {
            layout["walls"].push_back({{"position", Position(slot++, half_width)},
                                       {"rotation", {0, 90 * (i % 2), 0}},
                                       {"breakable", i >= 2},
                                       {"breakCount", i >= 2 ? 3 : 0}});
        }
        for (int i = 0; i < 2; ++i) {
            layout["bands"].push_back({{"position", Position(slot++, half_width)},
                                       {"rotation", {0, 0, 0}},
                                       {"scale", {1.0, 1, 0.5}},
                                       {"fast", i == 0}});
        }
        layout["fans"].push_back({{"position", Position(slot++, half_width)},
                                  {"rotation", {0, 0, 0}},
                                  {"scale", {0.6, 1, 0.6}},
                                  {"speed", 120}});
        layout["circles"].push_back({{"position", Position(slot++, half_width - kRingRadius)},
                                     {"radius", kRingRadius},
                                     {"angle", 15 * block},
                                     {"obstacles", {"Cylinder", "Rectangle", "Hexagon", "Line"}},
                                     {"speed", block % 2 == 0 ? 60 : -60}});
    }
    return layout;
}

void Write(const std::filesystem::path& file, const json& document) {
    std::ofstream(file) << document.dump(1) << "\n";
}

// The shipped game configuration with `balls` balls at every upgrade level and one
// level of `pieces` pieces, loaded as the game loads its files.
class LayoutData {
  public:
    LayoutData(int pieces, int balls) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pc-build-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        std::filesystem::create_directories(folder_ / "config");
        std::filesystem::create_directories(folder_ / "levels");
        json game = json::parse(std::ifstream(TestData::Assets() / GameData::kGameConfigFile));
        game["baseBallCount"] = balls;
        game["ballCountPerLevel"] = 0;
        Write(folder_ / GameData::kGameConfigFile, game);
        Write(folder_ / GameData::kLevelSetFile,
              {{"randomStartLevel", 1}, {"levels", {{{"file", "board.json"}, {"purpose", "benchmark"}}}}});
        Write(folder_ / "levels" / "board.json", Layout(pieces));
        status_ = data_.Load(folder_);
    }
    ~LayoutData() { std::filesystem::remove_all(folder_); }
    LayoutData(const LayoutData&) = delete;
    LayoutData& operator=(const LayoutData&) = delete;

    [[nodiscard]] const engine::Status& status() const { return status_; }
    [[nodiscard]] const GameData& data() const { return data_; }

  private:
    std::filesystem::path folder_;
    GameData data_;
    engine::Status status_ = engine::Status::Ok();
};

// A new game on the data's only level, the first-placement tutorial done so pops
// live and burst as in later play.
class Game {
  public:
    explicit Game(const GameData& data)
        : world_(TestWorld::Options().Data(data).Seed(3).Run(TestWorld::Systems::Game)) {
        Registry::GameTutorial(true);
        world_.StartGame();
    }

    void Frame() { world_.RunFrames(1); }

    Contexts& contexts() { return world_.contexts(); }

    [[nodiscard]] int Count(const ecs::Matcher& matcher) {
        return contexts()
            .game()
            .GetGroup(GameMatcher::AllOf(matcher).NoneOf(GameMatcher::Destroyed()))
            .count();
    }

  private:
    TestWorld world_;
};

int WorstPieces() {
    return static_cast<int>(ConfigLoader::MaxPieces) / kPiecesPerBlock * kPiecesPerBlock;
}

void BuildLevel(benchmark::State& state) {
    const auto pieces = static_cast<int>(state.range(0));
    const LayoutData layout(pieces, kShippedBallCount);
    if (!layout.status().ok()) {
        state.SkipWithError(layout.status().message().c_str());
        return;
    }
    Game game(layout.data());
    game.Frame();
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        game.contexts().level().ReplaceLevelStage(Stage::MainMenu);
        game.Frame();
        game.contexts().level().ReplaceLevelStage(Stage::GameStage);
        state.ResumeTiming();
        game.Frame();
    }
    state.counters["entities"] = game.contexts().game().count();
    state.counters["per_piece"] = benchmark::Counter(
        pieces, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(pieces);
}

void BuildWorstLevel(benchmark::State& state) {
    const LayoutData layout(WorstPieces(), GameFormulas::MaxBallCount);
    if (!layout.status().ok()) {
        state.SkipWithError(layout.status().message().c_str());
        return;
    }
    int balls = 0;
    double loading = 0.0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        auto game = std::make_unique<Game>(layout.data());
        loading += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
        game->Frame();
        state.PauseTiming();
        balls = game->Count(GameMatcher::Ball());
        game.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = WorstPieces();
    state.counters["balls"] = balls;
    state.counters["load_ms"] = loading * 1e3 / static_cast<double>(state.iterations());
}

void PlayWorstLevel(benchmark::State& state) {
    const LayoutData layout(WorstPieces(), GameFormulas::MaxBallCount);
    if (!layout.status().ok()) {
        state.SkipWithError(layout.status().message().c_str());
        return;
    }
    Game game(layout.data());
    game.Frame();
    if (state.range(0) != 0) {
        bench::DropPopOnABall(game.contexts());
    }
    double longest = 0.0;
    int most_pops = 0;
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        longest = std::max(longest, took);
        most_pops = std::max(most_pops, game.Count(GameMatcher::Pop()));
    }
    state.counters["max_ms"] = longest * 1e3;
    state.counters["most_pops"] = most_pops;
    state.counters["balls_left"] = game.Count(GameMatcher::Ball());
}

}  // namespace

BENCHMARK(BuildLevel)
    ->RangeMultiplier(2)
    ->Range(kPiecesPerBlock, 256)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BuildWorstLevel)->Iterations(5)->Unit(benchmark::kMillisecond);
// Ten seconds of play.
BENCHMARK(PlayWorstLevel)
    ->ArgName("chain")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
