/*
 * Draws tools and then the console in one ImGui frame, or calls Skip() when neither is shown so
 * that input passes on to the game.
 */
#include "engine/backends/sdl/detail/SdlOverlays.h"

#include "engine/debug/DebugConsole.h"
#include "engine/debug/IToolPanel.h"

namespace engine {

void SdlOverlays::Draw() {
    const bool console = console_ != nullptr && console_->visible();
    if (!console && tools_ == nullptr) {
        imgui_.Skip();
        return;
    }
    imgui_.BeginFrame();
    if (tools_ != nullptr) {
        tools_->Draw();
    }
    if (console) {
        consoleWindow_.Draw(*console_);
    }
    imgui_.Render();
}

}  // namespace engine
