#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/input/Key.h"
#include "engine/platform/Status.h"

class Contexts;
class GameRunner;

namespace engine {
class Engine;
class HeadlessBackend;
}  // namespace engine

// Plays a headless game from a script: one JSON object per line in, one per
// line out. It is the project's test API, the bot's interface and the replay
// format of bug reports.
//
//   {"step": N}                                 run N frames of 1/60 s
//   {"pointer": "down"|"hold"|"up", "screen": [x, y]}   one frame with the pointer
//   {"pointer": ..., "world": [x, y, z]}        the same, through the live camera
//   {"drag": {"from": [x, z], "to": [x, z], "frames": N}}  down, N holds, up on the board
//   {"tap": [x, y]}                             pointer down, then up a frame later, on the screen
//   {"click": "MainMenu/PlayButton"}            press and release a control by its path below the
//                                               canvas, then one frame (it must be active and take taps)
//   {"key": "K"}                                one frame with the key pressed
//   {"stage": "MainMenu"}                       replace the level stage
//   {"store": {"CoinCount": 500}}               set stored progress by its names
//   {"dump": true}                              the whole state on one line, the screen's
//                                               user interface under "ui"
//
// A line holds one command ("pointer" with its "screen" or "world"). Pointer
// and drag commands given before the first level exists wait for it.
//
// Every command answers one line; a line that is not JSON or not a command
// stops the run with its line number (exit status 2). A command whose writes to
// the stored progress failed says so in its reply ("saveError"), and the run then
// ends with status 1.
class ScriptDriver {
  public:
    static constexpr int kBadScript = 2;
    static constexpr int kSaveFailed = 1;
    // Longer lines are refused before they are read whole.
    static constexpr std::size_t kMaxLineBytes = std::size_t{64} * 1024;
    // The most frames one step or drag may ask for (over four hours of play).
    static constexpr std::int64_t kMaxFrames = 1'000'000;

    // How long a pointer or drag command waits for the game's first level to exist.
    static constexpr std::int64_t kMaxLevelWaitFrames = 600;

    ScriptDriver(GameRunner& runner, engine::HeadlessBackend& backend, engine::Engine& engine,
                 Contexts& contexts);

    // What one line gave: its reply, or why it is wrong.
    struct LineOutcome {
        nlohmann::json reply;
        std::string error;
    };

    // The commands, one example line each, for the program's help.
    [[nodiscard]] static std::string CommandsHelp();

    // Runs the script to its end; answers the program's exit status.
    int Run(std::istream& script, std::ostream& out, std::ostream& errors);
    // Carries out one line of a script (the game starts before the first).
    LineOutcome RunLine(const std::string& line);

    // The state as the dump command prints it.
    [[nodiscard]] nlohmann::json Dump();
    // The same of any running game, scripted or not.
    [[nodiscard]] static nlohmann::json Dump(const GameRunner& runner, engine::Engine& engine,
                                             Contexts& contexts);

  private:
    enum class PointerPhase { Down, Hold, Up };
    enum class LineRead { Line, TooLong, Nul, End };

    // The next line without its newline, read no further than kMaxLineBytes or a
    // NUL byte (which no JSON text holds, and which would cut the line short).
    static LineRead ReadLine(std::istream& script, std::string& line);

    // Carries out one command, putting its answer in `reply`; a command that is wrong
    // is refused with why, before or after the frames it ran.
    engine::Status Execute(const nlohmann::json& command, nlohmann::json& reply);

    void Step(std::int64_t frames);
    // Steps until the level stage exists, so that board points mean something.
    engine::Status AwaitLevel();
    engine::Status Pointer(const nlohmann::json& command, const nlohmann::json& phase);
    void PointerFrame(PointerPhase phase, glm::vec2 screen);
    engine::Status Drag(const nlohmann::json& drag);
    void Tap(glm::vec2 screen);
    engine::Status Click(const std::string& path);
    engine::Status KeyFrame(const std::string& name);
    engine::Status ReplaceStage(const std::string& name);
    engine::Status Store(const nlohmann::json& values);
    [[nodiscard]] glm::vec2 WorldToScreen(glm::vec3 world) const;
    [[nodiscard]] nlohmann::json Reply() const;

    GameRunner& runner_;
    engine::HeadlessBackend& backend_;
    engine::Engine& engine_;
    Contexts& contexts_;
    bool saveFailed_ = false;
};
