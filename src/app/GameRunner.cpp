#include "app/GameRunner.h"

int GameRunner::Run(std::optional<std::int64_t> frameLimit) {
    while (!frameLimit || frames_ < *frameLimit) {
        if (!StepFrame()) {
            break;
        }
    }
    engine_.store().Save();
    return 0;
}

void GameRunner::Start() {
    if (started_) {
        return;
    }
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
    if (events.focusLost && !paused_) {
        paused_ = true;
        // The platform may kill a game in the background without warning.
        engine_.store().Save();
    } else if (events.focusGained) {
        paused_ = false;
    }
    if (events.quit) {
        return false;
    }
    const float seconds = backend_.WaitForNextFrame(engine_.time().targetFrameRate());
    if (!paused_) {
        engine_.RunFrame(seconds);
    }
    backend_.Present();
    ++frames_;
    return true;
}
