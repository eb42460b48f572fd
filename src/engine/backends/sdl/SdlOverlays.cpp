/*
 * Draws tools, then the paused notice, then the console inside one ImGui frame, or calls Skip()
 * when none is wanted so that ImGui holds no input back from the game.
 */
#include "engine/backends/sdl/SdlOverlays.h"

#include "engine/debug/DebugConsole.h"
#include "engine/debug/IToolPanel.h"
#include "engine/platform/Pause.h"

namespace engine {

void SdlOverlays::Draw() {
    const bool console = console_ != nullptr && console_->visible();
    const bool paused = pause_ != nullptr && pause_->paused();
    if (!console && !paused && tools_ == nullptr) {
        imgui_.Skip();
        return;
    }
    imgui_.BeginFrame();
    if (tools_ != nullptr) {
        tools_->Draw();
    }
    if (paused) {
        switch (pausedNotice_.Draw(imgui_.titleFont())) {
            case SdlPausedNotice::Choice::Resume:
                pause_->Resume();
                break;
            case SdlPausedNotice::Choice::Quit:
                // Latched: Draw() never clears it, so quitChosen() keeps answering true after this
                // frame.
                quitChosen_ = true;
                break;
            case SdlPausedNotice::Choice::None:
                break;
        }
    }
    if (console) {
        consoleWindow_.Draw(*console_);
    }
    imgui_.Render();
}

}  // namespace engine
