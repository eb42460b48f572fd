#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/IBackend.h"
#include "engine/platform/Pause.h"

// Runs the frames of one game: input, the engine's frame, presenting, and the
// pauses and quit. The game pauses when its window loses focus (and plays on
// when it comes back) and when the player presses Escape (which, pressed
// again, plays on); while paused no game time passes.
class GameRunner {
  public:
    using StartUp = std::function<void(engine::Engine&)>;

    // Both must outlive the runner.
    GameRunner(engine::IBackend& backend, engine::Engine& engine) : backend_(backend), engine_(engine) {}

    // Where the K key saves pictures of the drawn frame (none until set).
    void screenshotFolder(std::filesystem::path folder) { screenshotFolder_ = std::move(folder); }

    // Escape ends the run (StepFrame answers false and left() true) instead of pausing:
    // a play-test inside the level editor goes back to it.
    void leaveOnEscape(bool value) { leaveOnEscape_ = value; }
    [[nodiscard]] bool left() const { return left_; }

    // Runs once before the first frame, in the order added: the game's start-up.
    void AddStartUp(StartUp startUp) { startUps_.push_back(std::move(startUp)); }

    // Runs frames until the platform quits or `frameLimit` frames have passed;
    // saves the store on the way out. Answers the program's exit status.
    int Run(std::optional<std::int64_t> frameLimit);

    // Runs the start-ups unless they ran already.
    void Start();

    // One pass of the loop (the start-ups first, before the very first): input,
    // pausing and the console's keys, the engine's frame unless paused,
    // drawing it where the platform has a renderer (and saving it on K),
    // presenting. Answers false, without running a frame, once the platform
    // has asked to quit.
    bool StepFrame();

    // Frames shown so far, paused ones included.
    std::int64_t frames() const { return frames_; }
    // Time stands still while the game is paused.
    bool paused() const { return engine_.pause().paused(); }

  private:
    void SaveScreenshot(engine::IRenderer& renderer);

    engine::IBackend& backend_;
    engine::Engine& engine_;
    std::vector<StartUp> startUps_;
    std::filesystem::path screenshotFolder_;
    std::int64_t frames_ = 0;
    bool started_ = false;
    bool leaveOnEscape_ = false;
    bool left_ = false;
};
