#pragma once

#include "engine/backends/sdl/detail/SdlConsoleWindow.h"
#include "engine/backends/sdl/detail/SdlImGui.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class DebugConsole;
class IToolPanel;

// What the window draws over the game: tools while they are shown and the debug
// console while it is visible, with ImGui.
class SdlOverlays {
  public:
    // The window and its current GL context outlive this object.
    SdlOverlays(SDL_Window* window, void* glContext) : imgui_(window, glContext) {}

    // Outlives its use; null shows nothing.
    void Show(DebugConsole* console) { console_ = console; }

    // Outlives its use; null shows none.
    void ShowTools(IToolPanel* tools) { tools_ = tools; }

    // Feeds an event to the overlays; answers whether they keep it from the game.
    bool Handle(const SDL_Event& event) { return imgui_.Handle(event); }
    // Draws over the finished frame, before it is shown.
    void Draw();

  private:
    SdlImGui imgui_;
    SdlConsoleWindow consoleWindow_;
    DebugConsole* console_ = nullptr;
    IToolPanel* tools_ = nullptr;
};

}  // namespace engine
