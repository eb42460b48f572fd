/*
 * Turns the command line into one run of the game, or of a tool around it, and the outcome into an
 * exit status. The option handlers only fill a Launch; main then refuses options that clash,
 * resolves the folders and gives the Launch to the first entry of kModes that claims it. A command
 * gets the Launch alone, while a play function gets a Session on a backend. For the latter,
 * Prepare fills a Footing, PlayOn builds the world and runner on it, and the store is checkpointed
 * before the status goes back. The folders must be resolved before a mode runs, since the modes
 * take their paths from them.
 */
#include <charconv>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

#include "app/BoardProbe.h"
#include "app/Bot.h"
#include "app/BotSkill.h"
#include "app/DifficultyCommand.h"
#include "app/DropPolicy.h"
#include "app/EditorLauncher.h"
#include "app/EditorSession.h"
#include "app/GameBot.h"
#include "app/GameRunner.h"
#include "app/HelpLayout.h"
#include "app/Screenshot.h"
#include "app/ScriptDriver.h"
#include "app/StoredProgress.h"
#include "config/AssetValidator.h"
#include "core/GameData.h"
#include "core/GameStartUp.h"
#include "core/GameWorld.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/debug/DebugConsole.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Folders.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/services/Analytics.h"
#include "engine/services/SqliteKeyValueStore.h"
#include "generated/Contexts.h"

namespace {

// Exit statuses: 1 when the platform fails us, 2 when the command line or the
// files it names are wrong.
constexpr int kPlatformFailed = 1;
constexpr int kBadInput = 2;
// A second into the first level: balls out, the first pops on the board.
constexpr std::int64_t kScreenshotFrame = 60;

// Hands `status` back unchanged, so a caller can report and leave in one statement. The message
// goes to standard error, which keeps standard output for results such as the bot's summary line.
int Fail(int status, const std::string& message) {
    std::cerr << "popcascade: " << message << "\n";
    return status;
}

// The whole game's frame budget for the bot: ten hours of game time.
constexpr std::int64_t kWholeGameFrameLimit = 10LL * 60 * 60 * 60;

// The bot's exit statuses: 0 the goal reached, 1 a level failed (or too many
// tries), 3 out of frames before the end.
constexpr int kBotFailed = 1;
// Skips 2, which already means bad input. Status 1 is shared: a failed bot run and a platform
// failure both end with it, and only the latter comes with a message from Fail.
constexpr int kBotUnfinished = 3;

// Has no default label, so a compiler can warn when a new result is left out of the switch.
// Unfinished breaks out to the return below, which also gives the function an answer after the
// switch.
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

// The whole-game counterpart, chosen by the type of the result: running out of attempts counts as
// failed, running out of frames as unfinished.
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

// The most worker processes difficulty starts.
constexpr int kMostJobs = 256;

// An option taking a whole number from 1 to `most`.
void AddCount(engine::CommandLine& commandLine, std::string name, std::string help, int& count, int most,
              std::string example) {
    // The handler keeps a reference to `count`, so the counted field must stay in place until the
    // command line has been parsed; `most` is copied. Its answer is the complaint about the value,
    // empty when the value is accepted.
    commandLine.AddOption(
        std::move(name), "N", std::move(help),
        [&count, most](std::string_view value) -> std::string {
            // Parsed into a local first, so a refused value leaves the default in `count`
            // untouched.
            int given = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), given);
            // Comparing `end` with the end of the value refuses trailing text: "12x" parses as 12
            // but stops at the x. An empty value or a number too large for an int sets `error`.
            // With `most` at 256, both 0 and 257 are refused by the range.
            if (error != std::errc() || end != value.data() + value.size() || given < 1 || given > most) {
                return "needs a number from 1 to " + std::to_string(most);
            }
            count = given;
            return {};
        },
        std::move(example));
}

// What this program adds to the engine's standard options.
struct GameOptions {
    bool validate = false;
    bool difficulty = false;
    bool edit = false;
    // The files named after validate or difficulty, or the one file to edit.
    std::vector<std::filesystem::path> files;
    // The options fill this request except for its files, which MeasureDifficulty copies in from
    // `files` when the command runs.
    DifficultyCommand::Request measure;
    std::optional<std::string> script;  // a file, or "-" for standard input
    bool bot = false;
    // Stays empty when no skill is named, so Refusal can tell a skill given without --bot from the
    // default. SkilledDrops puts in Aimed for an empty one.
    std::optional<BotSkill> botSkill;
    // At least 1 when set. Its presence is what turns a --bot run from one level into a whole
    // game.
    std::optional<std::int32_t> untilLevel;
    std::optional<std::filesystem::path> report;
    // On its own this selects a headless run that ends in a picture; together with edit it asks
    // for a picture of the editor instead.
    std::optional<std::filesystem::path> screenshot;

    // The handlers capture `this`, so the object must not move or die before parsing is over. They
    // record what was asked and check single values; clashes between options are left to Refusal,
    // and the choice of what to run to kModes.
    void Declare(engine::CommandLine& commandLine) {
        commandLine.AddCommand(
            "validate", "check the shipped assets, or the files named after it, and exit",
            [this] { validate = true; }, "popcascade validate assets/levels/level01.json",
            std::vector<std::string>{"--assets-dir", "--verbose", "--help"});
        commandLine.AddCommand(
            "difficulty",
            "play the shipped levels, or the level files named after it, at each tier with bots of every "
            "skill over a number of seeds on every core, and print how often each skill wins, the median "
            "attempt in seconds, the coins per attempt and the share of balls collected",
            [this] { difficulty = true; }, "popcascade difficulty --tiers 0,4",
            std::vector<std::string>{"--tiers", "--seeds", "--first-seed", "--jobs", "--report", "--assets-dir",
                                     "--verbose", "--help"});
        // The names are collected without regard to the command, because each command reads them
        // in its own way: Edit, for one, refuses more than one.
        commandLine.AcceptOperands([this](std::string_view file) { files.emplace_back(file); });
        commandLine.AddOption(
            "--tiers", "LIST",
            "with difficulty: comma-separated tiers, each an upgrade level N for all four upgrades or "
            "four levels m/b/s/l (multiplier, ball count, pop size, pop lifetime; 0 for a new player)",
            [this](std::string_view value) -> std::string {
                // The given tiers replace the default ones as a whole, and only when the list
                // parses. Otherwise the old tiers stay and the text ParseTiers left in `error`
                // becomes the complaint.
                std::string error;
                if (auto tiers = DifficultyCommand::ParseTiers(value, error)) {
                    measure.tiers = std::move(*tiers);
                }
                return error;
            },
            "popcascade difficulty --tiers 2,4/4/2/2");
        AddCount(commandLine, "--seeds", "with difficulty: the seeds each level, tier and skill is played with",
                 measure.seeds, DifficultyCommand::kMostSeeds, "popcascade difficulty --seeds 24");
        AddCount(commandLine, "--jobs", "with difficulty: the worker processes (one per core by default)",
                 measure.jobs, kMostJobs, "popcascade difficulty --jobs 6");
        commandLine.AddOption(
            "--first-seed", "N", "with difficulty: the first of the seeds played (1 by default)",
            [this](std::string_view value) -> std::string {
                // Unlike the counts, 0 is accepted here, so there is no range test of its own:
                // from_chars sets `error` for a number the field's type cannot hold.
                const auto [end, error] =
                    std::from_chars(value.data(), value.data() + value.size(), measure.firstSeed);
                return error != std::errc() || end != value.data() + value.size()
                           ? "needs a seed from 0 to 4294967295"
                           : "";
            },
            "popcascade difficulty --first-seed 101 --seeds 24");
        commandLine.AddCommand(
            "edit",
            "open the level editor on the level file named after it (a new level without one); "
            "needs a display",
            [this] { edit = true; }, "popcascade edit assets/levels/level05.json",
            std::vector<std::string>{"--assets-dir", "--data-dir", "--seed", "--frames", "--screenshot",
                                     "--verbose", "--help"});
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
                // An empty path would still count as a given one, since the mode is chosen by
                // whether the optional holds a value.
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
            "--bot-skill", "SKILL",
            "with --bot: how the bot places its pops: random (anywhere on the board), aimed (ahead "
            "of a ball, the default) or expert (the best of candidate drops it rehearses; one level "
            "only)",
            [this](std::string_view value) -> std::string {
                // An unknown name leaves the optional empty, and that emptiness is what the next
                // line turns into the complaint.
                botSkill = BotSkills::Parse(value);
                return botSkill ? std::string() : std::string("needs random, aimed or expert");
            },
            "popcascade --bot --bot-skill expert --seed 4");
        commandLine.AddOption(
            "--until-level", "N",
            "with --bot: play the whole game (panels, menu, purchases) until level N is "
            "completed, and print a balance table",
            [this](std::string_view value) -> std::string {
                // Only the lower bound needs a test: 0 and -3 are refused by `level < 1`, while
                // anything above 2147483647 does not fit the type and sets `error`.
                std::int32_t level = 0;
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), level);
                if (error != std::errc() || end != value.data() + value.size() || level < 1) {
                    return "needs a level number of 1 or more";
                }
                untilLevel = level;
                return {};
            },
            "popcascade --bot --until-level 20 --seed 3");
        // By itself --until-level selects no mode: kModes looks at it only along with --bot, so
        // without this rule the option would lead to an ordinary game.
        commandLine.AddRequirement("--until-level", "--bot");
        commandLine.AddOption(
            "--report", "FILE",
            "with --bot --until-level: also write the balance table as JSON; with difficulty: the figures",
            [this](std::string_view value) -> std::string {
                if (value.empty()) {
                    return "needs a file name";
                }
                // Kept in two places because two modes read it: PlayWholeGame takes `report`, and
                // the difficulty command sees only its request.
                report = std::filesystem::path(value);
                measure.report = report;
                return {};
            },
            "popcascade --bot --until-level 5 --report out.json");
    }
};

// What the command line asked for, with the folders it names.
struct Launch {
    // Parsing fills the first two members; `folders` holds nothing to rely on until main has
    // called Resolve. The object has to stay where it is once the options are declared, as their
    // handlers point into it.
    engine::LaunchOptions options;
    GameOptions game;
    engine::Folders folders;
};

// What a game stands on before its world is made: its data, its data folder to
// itself, and the store of the player's progress.
struct Footing {
    // The order of the members matters: they are destroyed from the last to the first, so a store
    // still held here closes before the folder lock is given up. PlayOn moves the store into the
    // world, which ends while the Footing is still alive in the caller, so the lock outlasts it
    // there too.
    GameData data;
    std::unique_ptr<engine::FolderLock> folderLock;
    std::unique_ptr<engine::IKeyValueStore> store;
};

// One game under way: its world and the runner that drives its frames.
struct Session {
    // Owns nothing. The references point at locals of PlayOn and its callers, so a Session must
    // not be kept after the play function returns.
    const Launch& launch;
    const GameData& data;
    GameWorld& world;
    GameRunner& runner;
    std::uint32_t seed;

    engine::Engine& engine() { return world.engine(); }
};

// A mode runs before any world (a command), or plays a game on the headless
// backend or on the one the platform offers (a window when there is a display).
using Command = int (*)(const Launch&);
template <typename Backend>
using Play = int (*)(Session&, Backend&);
struct Mode {
    // `chosen` is a plain function pointer, so the lambdas in the table cannot capture and must
    // decide from the Launch alone. The type of the function in `run` picks the variant's
    // alternative, and with it the way RunMode starts the mode.
    bool (*chosen)(const Launch&);
    std::variant<Command, Play<engine::HeadlessBackend>, Play<engine::IBackend>> run;
};

// Loads the data, takes the data folder and opens the store; answers the exit
// status when one of them fails.
std::optional<int> Prepare(const Launch& launch, Footing& footing) {
    // The assets come first, so bad ones end the run before the data folder is locked or its store
    // opened. An empty answer from Prepare means that all three steps succeeded.
    if (const engine::Status loaded = footing.data.Load(launch.folders.assets()); !loaded.ok()) {
        return Fail(kBadInput, loaded.message());
    }
    // Two games on one folder would fight over every write; the second one goes.
    if (const engine::Status locked = engine::FolderLock::Acquire(launch.folders.data(), footing.folderLock);
        !locked.ok()) {
        return Fail(kPlatformFailed, locked.message());
    }
    // Opened only once the lock is held, so a second game on the same folder leaves before it
    // touches the store.
    auto opened = engine::SqliteKeyValueStore::Open(launch.folders.storeFile());
    if (!opened.store) {
        return Fail(kPlatformFailed, opened.error);
    }
    footing.store = std::move(opened.store);
    return std::nullopt;
}

// Makes the world on `backend`, has `body` play it and saves the store.
template <typename Backend, typename Body>
int PlayOn(const Launch& launch, Footing& footing, Backend& backend, Body body) {
    const engine::LaunchOptions& options = launch.options;
    const std::uint32_t seed = options.seed.value_or(engine::Random::SeedFromClock());
    if (!options.seed && options.verbose) {
        // Asked for with --verbose, so a run can be replayed; a given seed is known already.
        std::cerr << "popcascade: seed " << seed << "\n";
    }
    // The world takes the store over and `footing.store` is null from here on, so a Footing serves
    // one call of PlayOn.
    GameWorld world(backend, std::move(footing.store), seed);
    engine::Engine& engine = world.engine();
    // Failing to open the analytics file is reported but does not stop the game, unlike the
    // failures in Prepare.
    if (const engine::Status logging = engine.analytics().Open(launch.folders.analyticsFile()); !logging.ok()) {
        std::cerr << "popcascade: " << logging.message() << "\n";
    }
    GameRunner runner(backend, engine);
    runner.screenshotFolder(launch.folders.data());
    EditorLauncher editors(engine::ChildProcess::SelfExecutable(), footing.data, launch.folders.assets(),
                           launch.folders.data());
    // The callback holds references to locals of this function, so the runner has to call it while
    // `body` is running. That also puts it inside the try below, where a start-up that throws
    // becomes an exit status.
    runner.AddStartUp([&world, &footing, &options, &editors](engine::Engine& running) {
        GameStartUp::Start(world, footing.data, {options.dev, options.dev});
        if (options.dev) {
            editors.AddTo(running.debugConsole().options());
        }
    });
    Session session{launch, footing.data, world, runner, seed};
    try {
        const int status = body(session, backend);
        // The status is held back until the store is saved. This must happen here, while the world
        // that owns the store still exists.
        engine.store().Checkpoint();
        return status;
    } catch (const std::exception& failure) {
        // The frame loop catches what its callbacks throw; this is a start-up that failed.
        engine.store().Checkpoint();
        return Fail(kPlatformFailed, std::string("the game could not start: ") + failure.what());
    }
}

int PlayHeadless(const Launch& launch, Play<engine::HeadlessBackend> play) {
    Footing footing;
    if (const std::optional<int> failed = Prepare(launch, footing)) {
        return *failed;
    }
    // Made after the Footing and before the world, so it outlives the world that refers to it and
    // is gone before the folder lock is released.
    engine::HeadlessBackend backend;
    return PlayOn(launch, footing, backend, play);
}

// A missing display is no failure: the game goes on headless, with a note unless headless was
// asked for. A window that will not open is one; the caller recognises it by the null result and
// finds the reason in `error`.
std::unique_ptr<engine::IBackend> ChooseBackend(const engine::LaunchOptions& options, std::string& error) {
    if (!options.headless && !engine::SdlBackend::DisplayAvailable()) {
        std::cerr << "popcascade: no display, running headless\n";
    }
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

int PlayOnChosenBackend(const Launch& launch, Play<engine::IBackend> play) {
    Footing footing;
    if (const std::optional<int> failed = Prepare(launch, footing)) {
        return *failed;
    }
    std::string error;
    // Chosen after Prepare, so that bad assets or a data folder in use end the run before a window
    // appears.
    const std::unique_ptr<engine::IBackend> backend = ChooseBackend(launch.options, error);
    if (!backend) {
        return Fail(kPlatformFailed, error);
    }
    return PlayOn(launch, footing, *backend, play);
}

// Skips Prepare and so needs no lock or store here: assets can be checked while a game is using
// the data folder.
int Validate(const Launch& launch) {
    return AssetValidator::Run(launch.game.files, launch.folders.assets(), std::cout);
}

int MeasureDifficulty(const Launch& launch) {
    // A copy, because the Launch is const and the files still have to be added.
    DifficultyCommand::Request request = launch.game.measure;
    request.files = launch.game.files;
    // The last argument tells whether standard error is a terminal, which the command could not
    // find out from the stream it is given.
    return DifficultyCommand::Run(request, launch.folders.assets(), std::cout, std::cerr,
                                  isatty(STDERR_FILENO) != 0);
}

// The policy of the bot's skill, read before the first frame: the expert rehearses its drops from there.
std::unique_ptr<DropPolicy> SkilledDrops(Session& session, BoardProbe& board) {
    const engine::LaunchOptions& options = session.launch.options;
    // Must match the game being played: the same data and seed, and the same two flags PlayOn
    // passes to GameStartUp::Start. If one side changes alone, the rehearsals start from a
    // different game than the real one.
    const HeadlessPlay::Start start{&session.data, StoredProgress::Read(), session.seed, {options.dev, options.dev}};
    return BotSkills::MakeDrops(session.launch.game.botSkill.value_or(BotSkill::Aimed), board, start);
}

int DriveScript(Session& session, engine::HeadlessBackend& backend) {
    // Needs a script to be set. Both ways in see to that: the entry in kModes tests for it, and so
    // does TakeScreenshot.
    const std::string& script = *session.launch.game.script;
    ScriptDriver driver(session.runner, backend, session.engine(), session.world.contexts());
    if (script == "-") {
        return driver.Run(std::cin, std::cout, std::cerr);
    }
    std::ifstream file(script);
    if (!file) {
        return Fail(kBadInput, "cannot read the script " + script);
    }
    return driver.Run(file, std::cout, std::cerr);
}

// Pictures are drawn in a hidden window's context; the run itself stays headless,
// after the script when there is one.
int TakeScreenshot(const Launch& launch) {
    Footing footing;
    if (const std::optional<int> failed = Prepare(launch, footing)) {
        return *failed;
    }
    if (!engine::SdlBackend::DisplayAvailable()) {
        return Fail(kPlatformFailed,
                    "--screenshot draws with OpenGL and needs a display (none is named in "
                    "DISPLAY or WAYLAND_DISPLAY; xvfb-run provides one)");
    }
    // Declared outside PlayOn because the lambda below draws with its renderer; it has to live
    // until the play is over.
    std::unique_ptr<engine::SdlBackend> picture;
    if (const engine::Status opened = engine::SdlBackend::Open(picture, launch.options.verbose, true);
        !opened.ok()) {
        return Fail(kPlatformFailed, opened.message());
    }
    engine::HeadlessBackend backend;
    return PlayOn(launch, footing, backend, [&picture](Session& session, engine::HeadlessBackend& headless) {
        if (session.launch.game.script) {
            // A script that ends with a status other than 0 decides the exit status, and no
            // picture is taken.
            if (const int status = DriveScript(session, headless); status != 0) {
                return status;
            }
        }
        const engine::Status taken =
            Screenshot::Take(session.runner, session.engine(), *picture->renderer(),
                             session.launch.options.frames.value_or(kScreenshotFrame),
                             *session.launch.game.screenshot);
        return taken.ok() ? 0 : Fail(kPlatformFailed, taken.message());
    });
}

int PlayWholeGame(Session& session, engine::HeadlessBackend& backend) {
    const Launch& launch = session.launch;
    // The order of these locals matters: the policy is made with the board and the bot with the
    // policy, so each is destroyed before what it was built on.
    BoardProbe board(session.engine(), session.world.contexts());
    const std::unique_ptr<DropPolicy> drops = SkilledDrops(session, board);
    GameBot bot(session.runner, backend, session.engine(), session.world.contexts(), *drops);
    GameBot::Goal goal;
    goal.untilLevel = *launch.game.untilLevel;
    // Without --frames the budget is 10 * 60 * 60 * 60 = 2,160,000 frames, ten hours at 60 frames
    // a second.
    goal.frames = launch.options.frames.value_or(kWholeGameFrameLimit);
    const GameBot::Result result = bot.Play(goal);
    // Saved before the table and the report are written, so a report that fails does not cost the
    // progress made.
    session.engine().store().Checkpoint();
    bot.table().Print(std::cout);
    if (launch.game.report) {
        // A file that cannot be opened leaves the stream in a failed state and the output below
        // does nothing, so the single test after it covers this case. The run then ends with
        // kPlatformFailed even if the bot reached its goal, though the table has been printed by
        // then.
        std::ofstream report(*launch.game.report);
        report << nlohmann::ordered_json{{"seed", session.seed}, {"levels", bot.table().ToJson()}}.dump(2)
               << "\n";
        if (!report) {
            return Fail(kPlatformFailed, "cannot write the report " + launch.game.report->string());
        }
    }
    return BotStatus(result);
}

int PlayLevel(Session& session, engine::HeadlessBackend& backend) {
    BoardProbe board(session.engine(), session.world.contexts());
    const std::unique_ptr<DropPolicy> drops = SkilledDrops(session, board);
    Bot bot(session.runner, backend, session.engine(), session.world.contexts(), *drops);
    const Bot::Summary summary = bot.Play(session.launch.options.frames.value_or(Bot::kDefaultFrameLimit));
    session.engine().store().Checkpoint();
    // dump() without an indent keeps the summary on one line, which a calling script can read as a
    // single record.
    std::cout << summary.ToJson().dump() << "\n";
    return BotStatus(summary.result);
}

// The backend is unnamed because the runner already has it; the parameter is there to fit the Play
// signature.
int RunGame(Session& session, engine::IBackend& /*backend*/) {
    return session.runner.Run(session.launch.options.frames);
}

// Frames the editor draws before its picture: the window has taken its size by then.
constexpr std::int64_t kEditorPictureFrame = 10;

// The level editor in a window: no store of its own (a play-test keeps its progress in
// memory), the data folder holding the difficulty command's files.
int Edit(const Launch& launch) {
    const std::vector<std::filesystem::path>& operands = launch.game.files;
    // No name at all is fine and means a new level; only a second one is refused.
    if (operands.size() > 1) {
        return Fail(kBadInput, "edit takes one level file (see popcascade --help)");
    }
    GameData data;
    if (const engine::Status loaded = data.Load(launch.folders.assets()); !loaded.ok()) {
        return Fail(kBadInput, loaded.message());
    }
    if (!engine::SdlBackend::DisplayAvailable()) {
        return Fail(kPlatformFailed,
                    "the level editor needs a display (none is named in DISPLAY or WAYLAND_DISPLAY)");
    }
    std::unique_ptr<engine::SdlBackend> window;
    if (const engine::Status opened = engine::SdlBackend::Open(window, launch.options.verbose); !opened.ok()) {
        return Fail(kPlatformFailed, opened.message());
    }
    const std::filesystem::path work = launch.folders.data() / "editor";
    std::error_code unknown;
    // Runs at every start of the editor; a folder that already exists is not an error to
    // create_directories.
    std::filesystem::create_directories(work, unknown);
    // The second branch is spelled out as an optional because nullopt and a path have no common
    // type for the conditional.
    const std::optional<std::filesystem::path> file =
        operands.empty() ? std::nullopt : std::optional<std::filesystem::path>(operands.front());
    EditorSession session(*window, data, file, {engine::ChildProcess::SelfExecutable(), work},
                          launch.options.seed.value_or(engine::Random::SeedFromClock()));
    // Without a picture the session's own status is the exit status and --frames may be left out
    // to run without a set number. With one, the run is cut to a number of frames, 10 by default,
    // and only saving the picture decides the status.
    if (!launch.game.screenshot) {
        return session.Run(launch.options.frames);
    }
    (void)session.Run(launch.options.frames.value_or(kEditorPictureFrame));
    const engine::Status saved = session.SavePicture(*launch.game.screenshot);
    return saved.ok() ? 0 : Fail(kPlatformFailed, saved.message());
}

// The first mode the command line chooses runs; the last is chosen always.
const Mode kModes[] = {
    {[](const Launch& launch) { return launch.game.validate; }, Validate},
    {[](const Launch& launch) { return launch.game.difficulty; }, MeasureDifficulty},
    {[](const Launch& launch) { return launch.game.edit; }, Edit},
    {[](const Launch& launch) { return launch.game.screenshot.has_value(); }, TakeScreenshot},
    {[](const Launch& launch) { return launch.game.script.has_value(); }, DriveScript},
    {[](const Launch& launch) { return launch.game.bot && launch.game.untilLevel; }, PlayWholeGame},
    {[](const Launch& launch) { return launch.game.bot; }, PlayLevel},
    {[](const Launch& /*launch*/) { return true; }, RunGame},
};

// get_if answers null for a different alternative, so the tests go through the variant one by one.
// The std::get at the end throws if a further alternative is added without a branch here.
int RunMode(const Mode& mode, const Launch& launch) {
    if (const auto* command = std::get_if<Command>(&mode.run)) {
        return (*command)(launch);
    }
    if (const auto* headless = std::get_if<Play<engine::HeadlessBackend>>(&mode.run)) {
        return PlayHeadless(launch, *headless);
    }
    return PlayOnChosenBackend(launch, std::get<Play<engine::IBackend>>(mode.run));
}

// Options that make no sense together, or a script that cannot be one.
std::optional<std::string> Refusal(const Launch& launch) {
    const GameOptions& game = launch.game;
    // The script comes before the bot in kModes, so without this check --bot would be dropped
    // without a word.
    if (game.script && game.bot) {
        return "--script and --bot cannot be used together (see popcascade --help)";
    }
    // The skill is read only when a bot's drops are made, so elsewhere it would have no effect.
    if (game.botSkill && !game.bot) {
        return "--bot-skill applies only with --bot (see popcascade --help)";
    }
    // The expert rehearses its drops from the start of the game: a whole game is too long for that.
    if (game.botSkill == BotSkill::Expert && game.untilLevel) {
        return "--bot-skill expert plays one level: use it without --until-level (see popcascade --help)";
    }
    // TakeScreenshot comes before the bot modes in kModes and would run without playing the bot.
    if (game.screenshot && game.bot) {
        return "--screenshot and --bot cannot be used together (see popcascade --help)";
    }
    // With a script its own steps count the frames; only a picture after it takes --frames.
    if (game.script && launch.options.frames && !game.screenshot) {
        return "--frames does not apply to --script: the script's {\"step\": N} lines run the frames "
               "(see popcascade --help)";
    }
    // A pipe is a fine script; a folder opens as a stream but holds no lines.
    if (std::error_code unknown; game.script && std::filesystem::is_directory(*game.script, unknown)) {
        // A script that does not exist gets past this test, since is_directory answers false for
        // it; DriveScript then refuses it with the same status.
        return "the script " + *game.script + " is a folder, not a file";
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Launch launch;
    engine::LaunchOptions& options = launch.options;
    GameOptions& game_options = launch.game;
    engine::CommandLine command_line("popcascade");
    options.Declare(command_line);
    game_options.Declare(command_line);
    if (const engine::Status parsed = command_line.Parse(argc, argv); !parsed.ok()) {
        return Fail(kBadInput, parsed.message() + " (see popcascade --help)");
    }
    // Answered before Refusal and Resolve, so the help can be read even when other options clash
    // or the folders cannot be found.
    if (options.help) {
        std::cout << HelpLayout::Wrapped(command_line.HelpText() + ScriptDriver::CommandsHelp());
        return 0;
    }
    if (options.version) {
        std::cout << "popcascade " << PC_VERSION << "\n";
        return 0;
    }
    if (const std::optional<std::string> refused = Refusal(launch)) {
        return Fail(kBadInput, *refused);
    }
    const bool plays_headless = game_options.script || game_options.bot || game_options.screenshot;
    if (options.headless && !options.frames && !plays_headless) {
        std::cerr << "popcascade: running headless until interrupted (Ctrl+C); --frames N stops after N "
                     "frames\n";
    }
    // Merged in before the options go to Resolve, so a run that is headless by its mode looks the
    // same there as one given --headless.
    options.headless = options.headless || plays_headless;
    const engine::Folders::Places places{engine::SdlBackend::ExecutableDir(),
                                         &engine::SdlBackend::PreferencePath, PC_BUILD_EXECUTABLE_DIR,
                                         PC_SOURCE_ASSETS_DIR};
    if (const engine::Status found = launch.folders.Resolve(options, places); !found.ok()) {
        return Fail(kBadInput, found.message());
    }
    // The order of the table settles overlaps. `edit a.json --screenshot p.png` goes to Edit, as
    // it stands before TakeScreenshot; a script with --screenshot goes to TakeScreenshot, which
    // plays the script itself; and --bot with --until-level must be met before plain --bot. Put a
    // new mode above any that would also claim its options.
    for (const Mode& mode : kModes) {
        if (mode.chosen(launch)) {
            return RunMode(mode, launch);
        }
    }
    // The last entry claims any Launch, so the loop returns before control gets here.
    return 0;
}
