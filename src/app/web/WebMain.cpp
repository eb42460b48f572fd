// The game in a browser page. Two ways to run it, chosen by the page's address:
// - play (the default): the browser's input, clock and storage, one frame per
//   animation frame of the page;
// - ?driver (with &seed=N): the script driver's protocol through
//   window.popcascade.command(line); the game then runs exactly as a headless
//   run does (1080x1920, 1/60 s per frame, queued input), frame by frame as
//   the commands ask, so a script's dump matches the native one.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <emscripten.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "app/GameRunner.h"
#include "app/ScriptDriver.h"
#include "core/GameData.h"
#include "core/GameStartUp.h"
#include "core/GameWorld.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebCanvas.h"
#include "engine/backends/web/WebStorageKeyValueStore.h"
#include "engine/camera/Camera.h"
#include "engine/services/Random.h"

namespace {

constexpr const char* kCanvas = "#canvas";

// clang-format off
// The page address's query value of `name`, or nothing.
EM_JS(char*, pc_query_value, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value == null)
        return 0;
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

EM_JS(void, pc_show_status, (const char* message),
      { document.getElementById('status').textContent = UTF8ToString(message); });
// clang-format on

std::optional<std::string> QueryValue(const char* name) {
    char* value = pc_query_value(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::string text(value);
    std::free(value);
    return text;
}

// Everything of one run in the page; lives until the page closes.
struct PageGame {
    GameData data;
    std::unique_ptr<engine::WebCanvas> canvas;
    std::unique_ptr<engine::IBackend> backend;
    std::unique_ptr<GameWorld> world;
    std::unique_ptr<GameRunner> runner;
    std::unique_ptr<ScriptDriver> driver;
};

PageGame* page_game = nullptr;

void PlayFrame() {
    page_game->runner->StepFrame();
}

// A scripted run moves only when a command steps it; the page still shows
// its latest frame.
void ShowScriptedFrame() {
    page_game->canvas->Fit();
    page_game->world->engine().Render(page_game->canvas->renderer());
}

void ShowFailure(const std::string& message) {
    std::fprintf(stderr, "popcascade: %s\n", message.c_str());
    pc_show_status(message.c_str());
}

char* CopyForPage(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

// One script line in, its JSON reply out (malloc'd, freed by the page). A wrong
// line answers {"error": ...}, where a scripted run would stop with status 2.
// A page opened for play answers the dump only: its frames belong to the player.
extern "C" EMSCRIPTEN_KEEPALIVE char* popcascade_command(const char* line) {
    if (page_game == nullptr || !page_game->world) {
        return CopyForPage(R"({"error":"the game has not started"})");
    }
    if (!page_game->driver) {
        const nlohmann::json command = nlohmann::json::parse(line, nullptr, false);
        if (command.is_object() && command.size() == 1 && command.contains("dump")) {
            return CopyForPage(ScriptDriver::Dump(*page_game->runner, page_game->world->engine(),
                                                  page_game->world->contexts())
                                   .dump());
        }
        return CopyForPage(
            R"({"error":"a page opened for play answers {\"dump\": true} only; open it with ?driver to script it"})");
    }
    const ScriptDriver::LineOutcome outcome = page_game->driver->RunLine(line);
    return CopyForPage(outcome.error.empty() ? outcome.reply.dump()
                                             : nlohmann::json{{"error", outcome.error}}.dump());
}

// Where a world point is drawn on the canvas: [x, y] in CSS pixels from its
// top-left corner (malloc'd JSON, freed by the page). Tests read the canvas there.
extern "C" EMSCRIPTEN_KEEPALIVE char* popcascade_project(float x, float y, float z) {
    engine::Engine& engine = page_game->world->engine();
    const glm::vec3 screen = engine.camera().WorldToScreenPoint({x, y, z});
    const glm::vec2 size = engine.camera().screenSize();
    const glm::vec2 css = page_game->canvas->cssSize();
    const nlohmann::json at = {screen.x / size.x * css.x, (1.0F - screen.y / size.y) * css.y};
    return CopyForPage(at.dump());
}

int main() {
    static PageGame game;
    page_game = &game;
    if (const engine::Status loaded = game.data.Load("/assets"); !loaded.ok()) {
        ShowFailure(loaded.message());
        return 2;
    }
    if (const engine::Status opened = engine::WebCanvas::Open(kCanvas, game.canvas); !opened.ok()) {
        ShowFailure(opened.message());
        return 1;
    }
    const bool scripted = QueryValue("driver").has_value();
    std::uint32_t seed = engine::Random::SeedFromClock();
    if (const auto given = QueryValue("seed")) {
        seed = static_cast<std::uint32_t>(std::strtoul(given->c_str(), nullptr, 10));
    }
    std::fprintf(stderr, "popcascade: seed %u\n", seed);

    if (scripted) {
        game.backend = std::make_unique<engine::HeadlessBackend>();
    } else {
        game.backend = std::make_unique<engine::WebBackend>(*game.canvas);
    }
    // Scripted runs keep their progress apart from the player's.
    auto store =
        std::make_unique<engine::WebStorageKeyValueStore>(scripted ? "popcascade-driver:" : "popcascade:");
    game.world = std::make_unique<GameWorld>(*game.backend, std::move(store), seed);
    game.runner = std::make_unique<GameRunner>(*game.backend, game.world->engine());
    game.runner->AddStartUp([](engine::Engine& /*running*/) {
        GameStartUp::Start(*page_game->world, page_game->data, {false, false});
    });
    pc_show_status("");
    if (scripted) {
        game.driver =
            std::make_unique<ScriptDriver>(*game.runner, static_cast<engine::HeadlessBackend&>(*game.backend),
                                           game.world->engine(), game.world->contexts());
        game.runner->Start();
        emscripten_set_main_loop(ShowScriptedFrame, 0, EM_FALSE);
        return 0;
    }
    emscripten_set_main_loop(PlayFrame, 0, EM_FALSE);
    return 0;
}
