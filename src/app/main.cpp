/*
 * Runs the game in the way the command line asks for: asset check, script, bot, picture or the
 * plain frame loop. Options are parsed and clashing ones refused first; then folders, game data,
 * folder lock, store and backend come up in that order, and a failure on the way ends the program
 * with its exit status. GameWorld takes over the store, and GameRunner drives it in the chosen
 * mode. Results go to standard output and messages to standard error, so output can be piped.
 * Locals are destroyed in reverse order, so the runner and the world go before the backend, the
 * data and the lock.
 */
#include <charconv>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include "app/Bot.h"
#include "app/GameBot.h"
#include "app/GameRunner.h"
#include "app/HelpLayout.h"
#include "app/Screenshot.h"
#include "app/ScriptDriver.h"
#include "config/AssetValidator.h"
#include "core/GameData.h"
#include "core/GameStartUp.h"
#include "core/GameWorld.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Folders.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/services/SqliteKeyValueStore.h"
#include "generated/Contexts.h"

namespace {

// Exit statuses: 1 when the platform fails us, 2 when the command line or the
// files it names are wrong.
constexpr int kPlatformFailed = 1;
constexpr int kBadInput = 2;
// A second into the first level: balls out, the first pops on the board.
constexpr std::int64_t kScreenshotFrame = 60;

// Hands the status back so that a caller can report and return in one statement.
int Fail(int status, const std::string& message) {
    std::cerr << "popcascade: " << message << "\n";
    return status;
}

// The whole game's frame budget for the bot: ten hours of game time.
constexpr std::int64_t kWholeGameFrameLimit = 10LL * 60 * 60 * 60;

// The bot's exit statuses: 0 the goal reached, 1 a level failed (or too many
// tries), 3 out of frames before the end.
constexpr int kBotFailed = 1;
// Differs from kBadInput, so a caller can tell a bot that ran out of frames from a wrong command
// line.
constexpr int kBotUnfinished = 3;

// The switch has no default, so a compiler can warn when a new result is left out. Unfinished
// leaves the switch and takes the return at the end.
int BotStatus(Bot::Result result) {
    switch (result) {
        case Bot::Result::Complete:
            return 0;
        case Bot::Result::Fail:
            return kBotFailed;
        case Bot::Result::Unfinished:
            break;
    }
    return kBotUnfinished;
}

// The same mapping for a whole-game run: running out of attempts gives 1, running out of frames
// gives 3.
int BotStatus(GameBot::Result result) {
    switch (result) {
        case GameBot::Result::Reached:
            return 0;
        case GameBot::Result::OutOfAttempts:
            return kBotFailed;
        case GameBot::Result::OutOfFrames:
            break;
    }
    return kBotUnfinished;
}

// What this program adds to the engine's standard options.
struct GameOptions {
    bool validate = false;
    // Left empty when no file is named, which asks the validator for the shipped assets.
    std::vector<std::filesystem::path> filesToValidate;
    std::optional<std::string> script;  // a file, or "-" for standard input
    bool bot = false;
    std::optional<std::int32_t> untilLevel;
    std::optional<std::filesystem::path> report;
    std::optional<std::filesystem::path> screenshot;

    // The callbacks keep a pointer to this object and fill it during Parse, so it must stay in
    // place until parsing is done. Those that take a value answer an empty text to accept it, or
    // the reason for refusing it.
    void Declare(engine::CommandLine& commandLine) {
        commandLine.AddCommand(
            "validate", "check the shipped assets, or the files named after it, and exit",
            [this] { validate = true; }, "popcascade validate assets/levels/level01.json",
            std::vector<std::string>{"--assets-dir", "--verbose", "--help"});
        // Operands are collected whatever the command; main reads them only for validate.
        commandLine.AcceptOperands([this](std::string_view file) { filesToValidate.emplace_back(file); });
        commandLine.AddOption(
            "--script", "FILE",
            "play headless from JSON-line commands in FILE (- for standard input); the commands are "
            "listed below",
            [this](std::string_view value) {
                script = std::string(value);
                return std::string();
            },
            "popcascade --script play.jsonl --seed 3");
        commandLine.AddOption(
            "--screenshot", "FILE",
            "play headless (with --script, --frames N: frame 60 by default) and save the "
            "last frame drawn as a PNG picture; needs a display",
            [this](std::string_view value) -> std::string {
                if (value.empty()) {
                    return "needs a file name";
                }
                screenshot = std::filesystem::path(value);
                return {};
            },
            "popcascade --screenshot board.png --frames 120");
        commandLine.AddFlag(
            "--bot",
            "play headless with the bot: the current level, printing a summary line "
            "(exit 0 completed, 1 failed, 3 unfinished)",
            [this] { bot = true; }, "popcascade --bot --seed 9 --data-dir /tmp/trial");
        commandLine.AddOption(
            "--until-level", "N",
            "with --bot: play the whole game (panels, menu, purchases) until level N is "
            "completed, and print a balance table",
            [this](std::string_view value) -> std::string {
                std::int32_t level = 0;
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), level);
                // The whole text has to be one number: "20" passes, while "20x" stops early, "0"
                // is below 1 and "99999999999" does not fit 32 bits.
                if (error != std::errc() || end != value.data() + value.size() || level < 1) {
                    return "needs a level number of 1 or more";
                }
                untilLevel = level;
                return {};
            },
            "popcascade --bot --until-level 20 --seed 3");
        commandLine.AddOption(
            "--report", "FILE", "with --bot --until-level: also write the balance table as JSON",
            [this](std::string_view value) -> std::string {
                if (value.empty()) {
                    return "needs a file name";
                }
                report = std::filesystem::path(value);
                return {};
            },
            "popcascade --bot --until-level 5 --report out.json");
    }
};

// Answers the backend for the run: headless when asked for or when there is no display, otherwise
// a window. main takes a null pointer as failure and prints the text left in error.
std::unique_ptr<engine::IBackend> ChooseBackend(const engine::LaunchOptions& options, std::string& error) {
    if (!options.headless && !engine::SdlBackend::DisplayAvailable()) {
        std::cerr << "popcascade: no display, running headless\n";
    }
    // The modes that cast the backend to HeadlessBackend depend on this branch: main sets
    // options.headless for them before it calls here.
    if (options.headless || !engine::SdlBackend::DisplayAvailable()) {
        return std::make_unique<engine::HeadlessBackend>();
    }
    std::unique_ptr<engine::SdlBackend> window;
    const engine::Status opened = engine::SdlBackend::Open(window, options.verbose);
    if (!opened.ok()) {
        error = opened.message();
    }
    return window;
}

// Plays the script from standard input or a file and answers the driver's exit status. A file that
// is really named "-" has to be given as "./-".
int RunScript(const std::string& script, GameRunner& runner, engine::HeadlessBackend& backend,
              GameWorld& world) {
    ScriptDriver driver(runner, backend, world.engine(), world.contexts());
    if (script == "-") {
        return driver.Run(std::cin, std::cout, std::cerr);
    }
    std::ifstream file(script);
    if (!file) {
        return Fail(kBadInput, "cannot read the script " + script);
    }
    return driver.Run(file, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    engine::LaunchOptions options;
    GameOptions game_options;
    engine::CommandLine command_line("popcascade");
    options.Declare(command_line);
    game_options.Declare(command_line);
    if (const engine::Status parsed = command_line.Parse(argc, argv); !parsed.ok()) {
        return Fail(kBadInput, parsed.message() + " (see popcascade --help)");
    }
    // Help and version come before the checks for clashing options, so they answer even beside
    // options that would be refused together.
    if (options.help) {
        std::cout << HelpLayout::Wrapped(command_line.HelpText() + ScriptDriver::CommandsHelp());
        return 0;
    }
    if (options.version) {
        std::cout << "popcascade " << PC_VERSION << "\n";
        return 0;
    }
    if (game_options.script && game_options.bot) {
        return Fail(kBadInput, "--script and --bot cannot be used together (see popcascade --help)");
    }
    if (game_options.screenshot && game_options.bot) {
        return Fail(kBadInput, "--screenshot and --bot cannot be used together (see popcascade --help)");
    }
    // With a script its own steps count the frames; only a picture after it takes --frames.
    if (game_options.script && options.frames && !game_options.screenshot) {
        return Fail(kBadInput,
                    "--frames does not apply to --script: the script's {\"step\": N} lines run the frames "
                    "(see popcascade --help)");
    }
    if (options.headless && !options.frames && !game_options.script && !game_options.bot &&
        !game_options.screenshot) {
        std::cerr << "popcascade: running headless until interrupted (Ctrl+C); --frames N stops after N "
                     "frames\n";
    }
    // These modes need no window of their own. Script and bot runs later cast the backend to
    // HeadlessBackend, which holds only because the flag is set here, before ChooseBackend reads
    // it.
    if (game_options.script || game_options.bot || game_options.screenshot) {
        options.headless = true;
    }
    // A pipe is a fine script; a folder opens as a stream but holds no lines.
    if (std::error_code unknown;
        game_options.script && std::filesystem::is_directory(*game_options.script, unknown)) {
        return Fail(kBadInput, "the script " + *game_options.script + " is a folder, not a file");
    }

    engine::Folders folders;
    const engine::Folders::Places places{engine::SdlBackend::ExecutableDir(),
                                         &engine::SdlBackend::PreferencePath, PC_SOURCE_ASSETS_DIR};
    if (const engine::Status found = folders.Resolve(options, places); !found.ok()) {
        return Fail(kBadInput, found.message());
    }
    // Done before the lock and the store are opened, so checking assets does not need the data
    // folder to be free.
    if (game_options.validate) {
        return AssetValidator::Run(game_options.filesToValidate, folders.assets(), std::cout);
    }
    GameData data;
    if (const engine::Status loaded = data.Load(folders.assets()); !loaded.ok()) {
        return Fail(kBadInput, loaded.message());
    }
    // Two games on one folder would fight over every write; the second one goes.
    std::unique_ptr<engine::FolderLock> folder_lock;
    // Taken before the store is opened, so a second game stops without having touched the stored
    // progress. The lock is held until main returns, after the world that owns the store is gone.
    if (const engine::Status locked = engine::FolderLock::Acquire(folders.data(), folder_lock);
        !locked.ok()) {
        return Fail(kPlatformFailed, locked.message());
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

    // Pictures are drawn in a hidden window's context; the run itself stays headless.
    std::unique_ptr<engine::SdlBackend> picture;
    if (game_options.screenshot) {
        if (!engine::SdlBackend::DisplayAvailable()) {
            return Fail(kPlatformFailed,
                        "--screenshot draws with OpenGL and needs a display (none is named in "
                        "DISPLAY or WAYLAND_DISPLAY; xvfb-run provides one)");
        }
        // A second backend beside the headless one: the game runs on the first, and this one lends
        // its renderer to Screenshot::Take.
        if (const engine::Status opened_gl = engine::SdlBackend::Open(picture, options.verbose, true);
            !opened_gl.ok()) {
            return Fail(kPlatformFailed, opened_gl.message());
        }
    }

    // One seed serves the whole run. value_or works out its argument in either case, so the
    // clock's seed is drawn and dropped when --seed is given.
    const std::uint32_t seed = options.seed.value_or(engine::Random::SeedFromClock());
    if (!options.seed) {
        // Printed only when drawn, so the run can be replayed; a given seed is known already.
        std::cerr << "popcascade: seed " << seed << "\n";
    }
    // The store moves into the world here; from now on it is reached through engine.store(), and
    // opened.store is empty.
    GameWorld world(*backend, std::move(opened.store), seed);
    engine::Engine& engine = world.engine();
    // A log that cannot be opened costs only a message; the game runs on without it.
    if (const engine::Status logging = engine.analytics().Open(folders.analyticsFile()); !logging.ok()) {
        std::cerr << "popcascade: " << logging.message() << "\n";
    }
    GameRunner runner(*backend, engine);
    runner.screenshotFolder(folders.data());
    // The callback holds references to world, data and options. They are declared before the
    // runner and so outlive it.
    runner.AddStartUp([&world, &data, &options](engine::Engine& /*running*/) {
        GameStartUp::Start(world, data, {options.dev, options.dev});
    });
    try {
        if (game_options.script) {
            const int status = RunScript(*game_options.script, runner,
                                         static_cast<engine::HeadlessBackend&>(*backend), world);
            // A failed script ends the run with its own status and no picture. After a good one,
            // the picture is taken from the game as the script left it, with the same runner and
            // world.
            if (status != 0 || !picture) {
                engine.store().Checkpoint();
                return status;
            }
        }
        if (picture) {
            // The frame count is --frames, or 60 without it, also after a script.
            const engine::Status taken =
                Screenshot::Take(runner, engine, *picture->renderer(),
                                 options.frames.value_or(kScreenshotFrame), *game_options.screenshot);
            // Comes before the result is looked at, so progress is checkpointed even when the
            // picture failed.
            engine.store().Checkpoint();
            return taken.ok() ? 0 : Fail(kPlatformFailed, taken.message());
        }
        // Tested before the plain bot below, because --bot is set in both cases and the level goal
        // is what tells them apart.
        if (game_options.bot && game_options.untilLevel) {
            auto& headless = static_cast<engine::HeadlessBackend&>(*backend);
            GameBot bot(runner, headless, engine, world.contexts());
            GameBot::Goal goal;
            goal.untilLevel = *game_options.untilLevel;
            // Here --frames limits the whole run over all its levels; without it the limit is 10 *
            // 60 * 60 * 60 = 2160000 frames.
            goal.frames = options.frames.value_or(kWholeGameFrameLimit);
            const GameBot::Result result = bot.Play(goal);
            engine.store().Checkpoint();
            bot.table().Print(std::cout);
            if (game_options.report) {
                std::ofstream report(*game_options.report);
                // ordered_json keeps the seed ahead of the levels; the plain json type would sort
                // the keys and put "levels" first.
                report << nlohmann::ordered_json{{"seed", seed}, {"levels", bot.table().ToJson()}}.dump(2)
                       << "\n";
                // A file that could not be opened leaves the stream failed and the writes without
                // effect, so this one test after them catches it. The table has been printed by
                // then, and status 1 replaces the bot's own.
                if (!report) {
                    return Fail(kPlatformFailed, "cannot write the report " + game_options.report->string());
                }
            }
            return BotStatus(result);
        }
        if (game_options.bot) {
            auto& headless = static_cast<engine::HeadlessBackend&>(*backend);
            Bot bot(runner, headless, engine, world.contexts());
            // Plays the current level only, with the bot's own frame limit unless --frames gives
            // another.
            const Bot::Summary summary = bot.Play(options.frames.value_or(Bot::kDefaultFrameLimit));
            engine.store().Checkpoint();
            std::cout << summary.ToJson().dump() << "\n";
            return BotStatus(summary.result);
        }
        // Without --frames the empty optional is passed on, and the run has no frame limit from
        // the command line.
        return runner.Run(options.frames);
    } catch (const std::exception& failure) {
        // The frame loop catches what its callbacks throw; this is a start-up that failed.
        engine.store().Checkpoint();
        return Fail(kPlatformFailed, std::string("the game could not start: ") + failure.what());
    }
}
