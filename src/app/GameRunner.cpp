/*
 * Drives the frame loop. Each pass polls the platform, settles what Escape and focus changes do to
 * the pause, and only then runs, draws and presents a frame. The pause comes first because it
 * decides whether game time advances in that same pass. A pass that ends on quit or on leaving
 * returns before anything is drawn or counted.
 */
#include "app/GameRunner.h"

#include <iostream>
#include <string>

#include "engine/debug/DebugConsole.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/platform/Pause.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RgbaImage.h"
#include "engine/services/IKeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

int GameRunner::Run(std::optional<std::int64_t> frameLimit) {
    // The limit is compared with every frame counted so far, not those of this call: after 10
    // frames run through StepFrame, a limit of 100 leaves 90.
    while (!frameLimit || frames_ < *frameLimit) {
        if (!StepFrame()) {
            break;
        }
    }
    engine_.store().Checkpoint();
    return 0;
}

void GameRunner::Start() {
    if (started_) {
        return;
    }
    // Set before the loop, so a start-up that reaches Start again returns at once instead of
    // running the list twice.
    started_ = true;
    for (const StartUp& startUp : startUps_) {
        startUp(engine_);
    }
}

bool GameRunner::StepFrame() {
    Start();
    engine::Input& input = engine_.input();
    input.BeginFrame();
    const engine::IBackend::Events events = backend_.PollEvents(input);
    engine::Pause& pause = engine_.pause();
    // Taken before the events change anything, so that the check further down sees only the pass
    // in which a pause begins.
    const bool was_paused = pause.paused();
    if (events.focusLost && !pause.has(engine::Pause::Reason::FocusLost)) {
        pause.Set(engine::Pause::Reason::FocusLost, true);
        // The platform may kill a game in the background without warning.
        engine_.store().Checkpoint();
    } else if (events.focusGained) {
        pause.Set(engine::Pause::Reason::FocusLost, false);
    }
    // Tested ahead of the pause handling: with leaveOnEscape, the key ends the run even while the
    // game is paused.
    if (input.GetKeyDown(engine::Key::Escape) && leaveOnEscape_) {
        left_ = true;
        return false;
    }
    if (input.GetKeyDown(engine::Key::Escape)) {
        if (pause.paused()) {
            pause.Resume();
        } else if (!engine_.canvas().ShowsKey(engine::KeyRole::Cancel)) {
            // Escape closes a panel that can be closed before it pauses the game.
            pause.Set(engine::Pause::Reason::Player, true);
        }
    }
    if (pause.paused() && !was_paused) {
        // A drag cannot go on across a pause: it ends as if the pointer had let go nowhere.
        input.CancelPointer();
    }
    if (events.quit) {
        return false;
    }
    const float seconds = backend_.WaitForNextFrame(engine_.time().targetFrameRate());
    engine_.debugConsole().Follow(input, seconds);
    if (!pause.paused()) {
        engine_.RunFrame(seconds);
    } else {
        engine_.RunPausedFrame();
    }
    if (engine::IRenderer* renderer = backend_.renderer()) {
        engine_.Render(*renderer);
        // Reads the picture after Render and before Present, so the frame saved is the one just
        // drawn.
        if (input.GetKeyDown(engine::Key::K) && !screenshotFolder_.empty()) {
            SaveScreenshot(*renderer);
        }
    }
    backend_.Present();
    ++frames_;
    return true;
}

void GameRunner::SaveScreenshot(engine::IRenderer& renderer) {
    engine::RgbaImage image;
    const std::filesystem::path file =
        screenshotFolder_ / ("screenshot-" + std::to_string(engine_.time().frameCount()) + ".png");
    engine::Status saved = renderer.ReadDrawnFrame(image);
    if (saved.ok()) {
        saved = image.WritePng(file);
    }
    std::cerr << "popcascade: " << (saved.ok() ? "saved " + file.string() : saved.message()) << "\n";
}
