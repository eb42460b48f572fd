/*
 * Plays a script against a headless game: each non-blank line holds one JSON command and gets one
 * JSON line back. Run reads the lines, RunLine parses one and watches the store's count of failed
 * saves, and Execute picks the handler. Handlers for input queue an event in the backend and then
 * step the runner, so the event has to be queued before the frame meant to see it. The runner,
 * backend, engine and contexts are held by reference and must outlive the driver.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/CanvasPath.h"
#include "app/GameRunner.h"
#include "app/StoredProgress.h"
#include "app/UiSnapshot.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/camera/Camera.h"
#include "engine/platform/BoundedJson.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/WriteBatch.h"
#include "engine/ui/Selectable.h"
#include "generated/Contexts.h"
#include "generated/ContextsDump.h"
#include "persistence/Registry.h"

namespace {

// Every command with an example line and what it does; "pointer" also reads "screen" or "world".
struct ScriptCommand {
    std::string_view name;
    std::string_view example;
    std::string_view does;
};
// Execute takes the first entry whose name the command contains, so the order here, not the order
// in the line, decides which name leads: {"dump": true, "step": 5} is read as "step" and refused
// because of "dump". Execute's last branch catches whatever it has not compared by name, so a new
// entry needs a branch of its own there or it would act as a dump.
constexpr std::array<ScriptCommand, 9> kScriptCommands{{
    {"step", R"({"step": 60})", "run N frames of 1/60 s (at most 1000000)"},
    {"pointer", R"({"pointer": "down", "screen": [540, 1500]})",
     "one frame with the pointer \"down\", \"hold\" or \"up\" at a screen point, or at \"world\": [x, y, z]"},
    {"drag", R"({"drag": {"from": [0, -3.5], "to": [0, 0.5], "frames": 12}})",
     "press, move over N frames and release between board points [x, z]; from the tray pop, it places it"},
    {"tap", R"({"tap": [540, 960]})", "press and release a frame later at a screen point"},
    {"click", R"({"click": "MainMenu/PlayButton"})",
     "press a control by its path below the canvas, then one frame"},
    {"key", R"({"key": "Escape"})", "one frame with a key pressed: a letter, a digit, Escape, Space or Enter"},
    {"stage", R"({"stage": "MainMenu"})", "replace the level stage"},
    {"store", R"({"store": {"CoinCount": 500}})", "set stored progress by its names"},
    {"dump", R"({"dump": true})", "print the whole state on one line"},
}};

// A name's position in kStageNames is the numeric value of its Stage, and Dump indexes the same
// table the other way round. The match is exact, case included.
std::optional<Stage> StageNamed(std::string_view name) {
    for (std::size_t i = 0; i < kStageNames.size(); ++i) {
        if (kStageNames[i] == name) {
            return static_cast<Stage>(i);
        }
    }
    return std::nullopt;
}

// N numbers that a float holds, or why not in `refused`.
template <std::size_t N>
std::optional<std::array<float, N>> Floats(const nlohmann::json& value, std::string_view what,
                                           engine::Status& refused) {
    // Sets the caller's status and returns nullopt, which converts to the empty result, so every
    // refusal reads the same.
    const auto wrong = [&] {
        refused =
            engine::Status::Error(std::string(what) + " takes an array of " + std::to_string(N) + " numbers");
        return std::nullopt;
    };
    // The length is checked before the loop indexes the array; [1, 2, 3] is refused where two
    // numbers are wanted.
    if (!value.is_array() || value.size() != N) {
        return wrong();
    }
    std::array<float, N> numbers{};
    // The test is written as "not within the limit" so that a value that compares false with
    // everything fails too. 1e39 fits a double but exceeds the largest float, about 3.4e38, and is
    // refused.
    for (std::size_t i = 0; i < N; ++i) {
        // A number a float cannot hold would turn into infinity on the way in.
        if (!value[i].is_number() ||
            !(std::abs(value[i].get<double>()) <= std::numeric_limits<float>::max())) {
            return wrong();
        }
        numbers[i] = value[i].get<float>();
    }
    return numbers;
}

// A count of frames the driver runs, or why not in `refused`.
std::optional<std::int64_t> FrameCount(const nlohmann::json& value, std::string_view what,
                                       engine::Status& refused) {
    // Compared as a double, so that neither a huge unsigned nor a negative value wraps.
    if (!value.is_number_integer() || value.get<double>() < 0.0 ||
        value.get<double>() > static_cast<double>(ScriptDriver::kMaxFrames)) {
        refused = engine::Status::Error(std::string(what) + " takes a whole number of frames from 0 to " +
                                        std::to_string(ScriptDriver::kMaxFrames));
        return std::nullopt;
    }
    // The range check has passed, so this conversion cannot wrap. 60 is accepted but 60.0 is not,
    // as the JSON library holds it as a floating-point number; 0 is valid and runs no frames.
    return value.get<std::int64_t>();
}

// Letters and digits are found by offset, so engine::Key must keep A to Z and Digit0 to Digit9
// consecutive and ascending: "C" gives Key::A + 2. Only capital letters match; "a" is refused.
std::optional<engine::Key> KeyNamed(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (name[0] - 'A'));
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + (name[0] - '0'));
    }
    if (name == "Escape") {
        return engine::Key::Escape;
    }
    if (name == "Space") {
        return engine::Key::Space;
    }
    if (name == "Enter") {
        return engine::Key::Return;
    }
    return std::nullopt;
}

}  // namespace

ScriptDriver::ScriptDriver(GameRunner& runner, engine::HeadlessBackend& backend, engine::Engine& engine,
                           Contexts& contexts)
    : runner_(runner), backend_(backend), engine_(engine), contexts_(contexts) {}

int ScriptDriver::Run(std::istream& script, std::ostream& out, std::ostream& errors) {
    // The game exists before the first command, which may be a store or a dump.
    runner_.Start();
    std::string line;
    // The number also advances for blank lines, so an error names the line as a text editor counts
    // it.
    for (int number = 1;; ++number) {
        const LineRead read = ReadLine(script, line);
        if (read == LineRead::End) {
            break;
        }
        if (read == LineRead::TooLong) {
            errors << "script line " << number << ": longer than " << kMaxLineBytes << " bytes\n";
            return kBadScript;
        }
        if (read == LineRead::Nul) {
            errors << "script line " << number << ": holds a NUL byte\n";
            return kBadScript;
        }
        // A blank line gets no reply, so replies pair with commands and not with lines. The
        // carriage return is in the set so that an empty line with a Windows line ending counts as
        // blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        const LineOutcome outcome = RunLine(line);
        if (!outcome.error.empty()) {
            errors << "script line " << number << ": " << outcome.error << '\n';
            return kBadScript;
        }
        // Flushed after each reply, so that a program talking to the game through pipes can wait
        // for an answer before it sends its next command.
        out << outcome.reply.dump() << '\n' << std::flush;
    }
    // Reached only when the script has ended without a bad line; a bad line returns kBadScript
    // even if an earlier save failed.
    if (saveFailed_) {
        errors << "script: the progress could not be saved for some commands (see their \"saveError\")\n";
        return kSaveFailed;
    }
    return 0;
}

// Can be called without Run, so it starts the game itself; under Run, Start is therefore called
// again for every command and has to bear that.
ScriptDriver::LineOutcome ScriptDriver::RunLine(const std::string& line) {
    runner_.Start();
    nlohmann::json command;
    // The parser's offset counts from 0 and the message from 1, so a fault in the first character
    // is reported at column 1.
    if (const auto parsed = engine::BoundedJson::Parse(line, command); !parsed.error.empty()) {
        return {{},
                "not valid JSON at column " + std::to_string(parsed.offset + 1) + " (" + parsed.error + ")"};
    }
    // Taken before the command and compared after it, so a failed save in any frame the command
    // steps is counted against that command, and older failures are not.
    const std::uint64_t failed_before = engine_.store().failedSaves();
    LineOutcome outcome;
    if (const engine::Status done = Execute(command, outcome.reply); !done.ok()) {
        return {{}, done.message()};
    }
    // A command whose writes could not be stored must not read as done.
    if (engine_.store().failedSaves() != failed_before) {
        // The reply is an object by now, from Reply or from Dump, so the key is added beside
        // "frame".
        outcome.reply["saveError"] = engine_.store().saveError();
        saveFailed_ = true;
    }
    return outcome;
}

// Reads the stream buffer directly, byte by byte, which leaves the stream's own state flags
// untouched. After TooLong or Nul the rest of the line is still unread, so the caller has to stop
// there, as Run does.
ScriptDriver::LineRead ScriptDriver::ReadLine(std::istream& script, std::string& line) {
    line.clear();
    std::streambuf* in = script.rdbuf();
    // The byte stays an int until the end-of-file test, since a char holding 0xFF could be
    // mistaken for the end.
    for (int c = in->sbumpc(); c != std::char_traits<char>::eof(); c = in->sbumpc()) {
        if (c == '\n') {
            return LineRead::Line;
        }
        if (c == '\0') {
            return LineRead::Nul;
        }
        // Tested before the byte is added: a line of exactly kMaxLineBytes passes if a newline or
        // the end follows, and one more byte makes it too long.
        if (line.size() == kMaxLineBytes) {
            return LineRead::TooLong;
        }
        line.push_back(static_cast<char>(c));
    }
    // A last line without a newline still counts as a line; nothing after the final newline means
    // the end.
    return line.empty() ? LineRead::End : LineRead::Line;
}

std::string ScriptDriver::CommandsHelp() {
    std::string text = "\nScript commands (--script FILE: one JSON object per line, one reply line each):\n";
    for (const ScriptCommand& command : kScriptCommands) {
        text += "  " + std::string(command.example) + "\n" + std::string(24, ' ') +
                std::string(command.does) + "\n";
    }
    return text;
}

engine::Status ScriptDriver::Execute(const nlohmann::json& command, nlohmann::json& reply) {
    if (!command.is_object()) {
        return engine::Status::Error("a command is a JSON object");
    }
    const auto named =
        std::find_if(kScriptCommands.begin(), kScriptCommands.end(),
                     [&command](const ScriptCommand& known) { return command.contains(known.name); });
    if (named == kScriptCommands.end()) {
        return engine::Status::Error("unknown command " + command.dump());
    }
    const std::string name(named->name);
    // Each member must be the command itself or, for "pointer", its "screen" or "world"; anything
    // else is refused before a frame runs.
    for (const auto& [member, unused] : command.items()) {
        const bool companion = name == "pointer" && (member == "screen" || member == "world");
        if (member != name && !companion) {
            std::string why = "one command per line: \"";
            why.append(member).append("\" beside \"").append(name).append("\"");
            return engine::Status::Error(std::move(why));
        }
    }
    // The command is const, so this lookup must not be made for a missing key; the search above
    // has shown that the name is there.
    const nlohmann::json& argument = command[name];
    // An argument that is not a string becomes an empty text, so that Click or KeyFrame refuses it
    // with its own message instead of the JSON library throwing.
    const auto text = [&argument] { return argument.is_string() ? argument.get<std::string>() : ""; };
    engine::Status done = engine::Status::Ok();
    if (name == "step") {
        // When the argument is refused, FrameCount has put the reason in `done` and nothing is
        // stepped; "tap" below works the same way.
        if (const auto frames = FrameCount(argument, "step", done)) {
            Step(*frames);
        }
    } else if (name == "pointer") {
        done = Pointer(command, argument);
    } else if (name == "drag") {
        done = Drag(argument);
    } else if (name == "tap") {
        if (const auto at = Floats<2>(argument, "tap", done)) {
            Tap({(*at)[0], (*at)[1]});
        }
    } else if (name == "click") {
        done = Click(text());
    } else if (name == "key") {
        done = KeyFrame(text());
    } else if (name == "stage") {
        done = ReplaceStage(text());
    } else if (name == "store") {
        done = Store(argument);
    } else {
        // The argument of "dump" is not looked at, and no frame runs, so the state printed is the
        // one the previous command left.
        reply = Dump();
        return done;
    }
    if (done.ok()) {
        reply = Reply();
    }
    return done;
}

void ScriptDriver::Step(std::int64_t frames) {
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        runner_.StepFrame();
    }
}

// Returns at once, without a frame, when a stage is set and at least one frame has run. Otherwise
// it steps up to kMaxLevelWaitFrames frames, and these count in the frame number of the reply.
engine::Status ScriptDriver::AwaitLevel() {
    // The stage is set when the game starts; its board (and the pop to carry) is built in the first frame.
    for (std::int64_t waited = 0; !contexts_.level().hasLevelStage() || runner_.frames() == 0; ++waited) {
        if (waited == kMaxLevelWaitFrames) {
            return engine::Status::Error("no level after " + std::to_string(kMaxLevelWaitFrames) +
                                         " frames, so nothing on the board to point at");
        }
        runner_.StepFrame();
    }
    return engine::Status::Ok();
}

// The wait comes before the phase and the point are checked, so even a refused command may have
// moved the game on.
engine::Status ScriptDriver::Pointer(const nlohmann::json& command, const nlohmann::json& phase) {
    if (engine::Status waited = AwaitLevel(); !waited.ok()) {
        return waited;
    }
    // The order must match PointerPhase, because the position found is cast to it below: "hold" is
    // at 1, which is PointerPhase::Hold.
    static constexpr std::array<std::string_view, 3> kPhases{"down", "hold", "up"};
    const std::string phase_name = phase.is_string() ? phase.get<std::string>() : "";
    const auto found = std::find(kPhases.begin(), kPhases.end(), phase_name);
    if (found == kPhases.end()) {
        return engine::Status::Error("pointer takes \"down\", \"hold\" or \"up\"");
    }
    const auto kind = static_cast<PointerPhase>(found - kPhases.begin());
    engine::Status done = engine::Status::Ok();
    // "screen" wins when both kinds of point are given.
    if (command.contains("screen")) {
        if (const auto at = Floats<2>(command["screen"], "screen", done)) {
            PointerFrame(kind, {(*at)[0], (*at)[1]});
        }
    } else if (command.contains("world")) {
        if (const auto at = Floats<3>(command["world"], "world", done)) {
            PointerFrame(kind, WorldToScreen({(*at)[0], (*at)[1], (*at)[2]}));
        }
    } else {
        done = engine::Status::Error("pointer needs \"screen\": [x, y] or \"world\": [x, y, z]");
    }
    return done;
}

// Each call queues one event and runs exactly one frame; Tap and Drag are built from such calls.
void ScriptDriver::PointerFrame(PointerPhase phase, glm::vec2 screen) {
    switch (phase) {
        case PointerPhase::Down:
            backend_.QueuePointerPress(screen);
            break;
        case PointerPhase::Hold:
            backend_.QueuePointerMove(screen);
            break;
        case PointerPhase::Up:
            backend_.QueuePointerRelease(screen);
            break;
    }
    runner_.StepFrame();
}

engine::Status ScriptDriver::Drag(const nlohmann::json& drag) {
    if (engine::Status waited = AwaitLevel(); !waited.ok()) {
        return waited;
    }
    if (!drag.is_object() || !drag.contains("from") || !drag.contains("to") || !drag.contains("frames")) {
        return engine::Status::Error("drag takes {\"from\": [x, z], \"to\": [x, z], \"frames\": N}");
    }
    engine::Status done = engine::Status::Ok();
    // Each argument is read only if the one before it was good, so `done` keeps the first reason
    // and the single test of `frames` covers all three.
    const auto from = Floats<2>(drag["from"], "from", done);
    const auto to = from ? Floats<2>(drag["to"], "to", done) : std::nullopt;
    const auto frames = to ? FrameCount(drag["frames"], "frames", done) : std::nullopt;
    if (!frames) {
        return done;
    }
    // Board points are [x, z] on the plane y = 0: [0, -3.5] becomes (0, 0, -3.5).
    const glm::vec3 start{(*from)[0], 0.0F, (*from)[1]};
    const glm::vec3 end{(*to)[0], 0.0F, (*to)[1]};
    PointerFrame(PointerPhase::Down, WorldToScreen(start));
    // Counts from 1, so the last hold is already at the end point and the release adds no
    // movement. With 12 frames the holds lie at 1/12 to 12/12 of the way, and the whole drag takes
    // 14 frames. With 0 frames the loop, and so the division, is skipped: the press at the start
    // is followed directly by the release at the end.
    for (std::int64_t frame = 1; frame <= *frames; ++frame) {
        const float along = static_cast<float>(frame) / static_cast<float>(*frames);
        // The point is projected anew for each frame, so the pointer keeps to the board even if
        // the camera moves during the drag.
        PointerFrame(PointerPhase::Hold, WorldToScreen(start + (end - start) * along));
    }
    PointerFrame(PointerPhase::Up, WorldToScreen(end));
    return done;
}

void ScriptDriver::Tap(glm::vec2 screen) {
    PointerFrame(PointerPhase::Down, screen);
    PointerFrame(PointerPhase::Up, screen);
}

// Every refusal comes before the click is queued, so a refused click runs no frame and leaves
// nothing waiting for a later one.
engine::Status ScriptDriver::Click(const std::string& path) {
    const engine::Canvas& canvas = engine_.canvas();
    const engine::SceneObject* object = path.empty() ? nullptr : CanvasPath::Find(canvas, path);
    if (object == nullptr) {
        return engine::Status::Error("click: no user-interface object at \"" + path + "\"");
    }
    if (!object->activeInHierarchy()) {
        return engine::Status::Error("click: \"" + path + "\" is not active");
    }
    engine::Selectable* control = object->GetBehaviour<engine::Selectable>();
    if (control == nullptr) {
        return engine::Status::Error("click: \"" + path + "\" is not a button or a toggle");
    }
    if (!control->IsInteractable()) {
        return engine::Status::Error("click: \"" + path + "\" does not take taps now (not interactable)");
    }
    if (runner_.paused()) {
        return engine::Status::Error("click: the game is paused, so no control takes taps");
    }
    // Pressed inside the next frame, as a tap is, so that what it changes is stored with that frame.
    backend_.QueueClick(*control);
    runner_.StepFrame();
    return engine::Status::Ok();
}

engine::Status ScriptDriver::KeyFrame(const std::string& name) {
    const std::optional<engine::Key> key = KeyNamed(name);
    if (!key) {
        return engine::Status::Error("key takes a letter, a digit, \"Escape\", \"Space\" or \"Enter\"");
    }
    backend_.QueueKeyPress(*key);
    runner_.StepFrame();
    return engine::Status::Ok();
}

// Runs no frame, so the reply carries the same frame number as before; a following "step" lets the
// game run under the new stage.
engine::Status ScriptDriver::ReplaceStage(const std::string& name) {
    const std::optional<Stage> stage = StageNamed(name);
    if (!stage) {
        return engine::Status::Error(
            "stage takes one of MainMenu, GameStage, LevelEnd, Restart, FinishComplete, FinishFail");
    }
    contexts_.level().ReplaceLevelStage(*stage);
    return engine::Status::Ok();
}

engine::Status ScriptDriver::Store(const nlohmann::json& values) {
    if (!values.is_object()) {
        return engine::Status::Error("store takes an object of stored values by name");
    }
    // The values of one command are stored together or not at all, as a frame's are.
    const engine::WriteBatch writes(engine_.store());
    // The JSON library keeps object members sorted by name, so values are written in that order
    // and not as typed: "CoinCount" comes before "LevelNo". The first refused value ends the
    // command before the data context is touched.
    for (const auto& [name, value] : values.items()) {
        if (std::string error = StoredProgress::Write(name, value); !error.empty()) {
            return engine::Status::Error(std::move(error));
        }
    }
    // The game keeps the balance and the level number in the data context from its start, as the
    // menu's purchases do; follow them, or the menu shows the old balance and the next earning
    // is saved on top of it.
    DataContext& data = contexts_.data();
    if (values.contains("CoinCount")) {
        // Read back from the registry and not from the command, so the context takes what was
        // really stored.
        data.ReplaceCurrency(Registry::CoinCount());
    }
    if (values.contains("LevelNo")) {
        data.ReplaceLevelNumber(Registry::LevelNo());
    }
    return engine::Status::Ok();
}

// Uses the camera as it stands now, so the result holds only for the next frame; the depth is
// dropped.
glm::vec2 ScriptDriver::WorldToScreen(glm::vec3 world) const {
    const glm::vec3 screen = engine_.camera().WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

// The JSON library turns a list of pairs that start with a string into an object: frame 12 gives
// {"frame":12}.
nlohmann::json ScriptDriver::Reply() const {
    return {{"frame", runner_.frames()}};
}

nlohmann::json ScriptDriver::Dump() {
    return Dump(runner_, engine_, contexts_);
}

nlohmann::json ScriptDriver::Dump(const GameRunner& runner, engine::Engine& engine, Contexts& contexts) {
    nlohmann::json dump = {{"frame", runner.frames()}};
    auto& level = contexts.level();
    // The stage may be read only once it is set; before that the dump shows null, so the key is
    // there in every dump.
    dump["stage"] =
        level.hasLevelStage()
            ? nlohmann::json(std::string(kStageNames[static_cast<std::size_t>(level.levelStage().Stage)]))
            : nlohmann::json(nullptr);
    dump["contexts"] = DumpContexts(contexts);
    dump["store"] = StoredProgress::Read();
    dump["ui"] = UiSnapshot::Take(engine.canvas());
    return dump;
}
