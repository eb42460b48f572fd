#pragma once

#include "engine/backends/sdl/SdlConsoleWindow.h"
#include "engine/backends/sdl/SdlImGui.h"
#include "engine/backends/sdl/SdlPausedNotice.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class DebugConsole;
class IToolPanel;
class Pause;

// What the window draws over the game: tools while they are shown, the debug
// console while it is visible and the paused notice while the game is paused,
// with ImGui.
class SdlOverlays {
  public:
    // The window and its current GL context outlive this object.
    SdlOverlays(SDL_Window* window, void* glContext) : imgui_(window, glContext) {}

    // Both outlive their use; nulls show nothing.
    void Show(DebugConsole* console, Pause* pause) {
        console_ = console;
        pause_ = pause;
    }

    // Outlives its use; null shows none.
    void ShowTools(IToolPanel* tools) { tools_ = tools; }

    // Feeds an event to the overlays; answers whether they keep it from the game.
    bool Handle(const SDL_Event& event) { return imgui_.Handle(event); }
    // Draws over the finished frame, before it is shown.
    void Draw();
    // Whether the player chose Quit on the paused notice.
    [[nodiscard]] bool quitChosen() const { return quitChosen_; }

  private:
    SdlImGui imgui_;
    SdlConsoleWindow consoleWindow_;
    SdlPausedNotice pausedNotice_;
    DebugConsole* console_ = nullptr;
    Pause* pause_ = nullptr;
    IToolPanel* tools_ = nullptr;
    bool quitChosen_ = false;
};

}  // namespace engine
