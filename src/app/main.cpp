#include <exception>
#include <iostream>
#include <memory>

#include "app/GameRunner.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Folders.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/services/SqliteKeyValueStore.h"

namespace {

// Exit statuses: 1 when the platform fails us, 2 when the command line or the
// files it names are wrong.
constexpr int kPlatformFailed = 1;
constexpr int kBadInput = 2;

int Fail(int status, const std::string& message) {
    std::cerr << "popcascade: " << message << "\n";
    return status;
}

std::unique_ptr<engine::IBackend> ChooseBackend(const engine::LaunchOptions& options, std::string& error) {
    if (!options.headless && !engine::SdlBackend::DisplayAvailable()) {
        std::cerr << "popcascade: no display, running headless\n";
    }
    if (options.headless || !engine::SdlBackend::DisplayAvailable()) {
        return std::make_unique<engine::HeadlessBackend>();
    }
    std::unique_ptr<engine::SdlBackend> window;
    const engine::Status opened = engine::SdlBackend::Open(window);
    if (!opened.ok()) {
        error = opened.message();
    }
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    engine::LaunchOptions options;
    engine::CommandLine command_line("popcascade");
    options.Declare(command_line);
    if (const engine::Status parsed = command_line.Parse(argc, argv); !parsed.ok()) {
        return Fail(kBadInput, parsed.message() + " (see popcascade --help)");
    }
    if (options.help) {
        std::cout << command_line.HelpText();
        return 0;
    }
    if (options.version) {
        std::cout << "popcascade " << PC_VERSION << "\n";
        return 0;
    }

    engine::Folders folders;
    const engine::Folders::Places places{engine::SdlBackend::ExecutableDir(),
                                         &engine::SdlBackend::PreferencePath, PC_SOURCE_ASSETS_DIR};
    if (const engine::Status found = folders.Resolve(options, places); !found.ok()) {
        return Fail(kBadInput, found.message());
    }
    auto opened = engine::SqliteKeyValueStore::Open(folders.storeFile());
    if (!opened.store) {
        return Fail(kPlatformFailed, opened.error);
    }
    std::string error;
    const std::unique_ptr<engine::IBackend> backend = ChooseBackend(options, error);
    if (!backend) {
        return Fail(kPlatformFailed, error);
    }

    const std::uint32_t seed = options.seed.value_or(engine::Random::SeedFromClock());
    std::cerr << "popcascade: seed " << seed << "\n";
    engine::Engine engine(*backend, std::move(opened.store), seed);
    if (const engine::Status logging = engine.analytics().Open(folders.analyticsFile()); !logging.ok()) {
        std::cerr << "popcascade: " << logging.message() << "\n";
    }
    GameRunner runner(*backend, engine);
    // The game's start-up is added here: runner.AddStartUp(...).
    try {
        return runner.Run(options.frames);
    } catch (const std::exception& failure) {
        // The frame loop catches what its callbacks throw; this is a start-up that failed.
        engine.store().Save();
        return Fail(kPlatformFailed, std::string("the game could not start: ") + failure.what());
    }
}
