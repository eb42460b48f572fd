#pragma once

struct SDL_Window;
union SDL_Event;
struct ImGuiContext;

namespace engine {

// Dear ImGui inside the game's window: its context and its SDL2 and OpenGL 3
// backends, one frame at a time. Frames are made only while something is to
// be shown, so a game without overlays pays nothing for it.
class SdlImGui {
  public:
    // The window and its current GL 3.3 context outlive this object.
    SdlImGui(SDL_Window* window, void* glContext);
    ~SdlImGui();
    SdlImGui(const SdlImGui&) = delete;
    SdlImGui& operator=(const SdlImGui&) = delete;

    // Feeds an event to ImGui; answers whether ImGui keeps it from the game
    // (a click or a key on a window it showed in the previous frame).
    bool Handle(const SDL_Event& event);

    // Starts a frame of windows; draw them with ImGui's calls, then Render().
    void BeginFrame();
    // Draws the frame's windows over what the GL framebuffer holds.
    void Render();
    // A frame with nothing to show: ImGui keeps nothing from the game.
    void Skip() { shown_ = false; }

  private:
    ImGuiContext* context_ = nullptr;
    bool shown_ = false;  // whether the latest frame drew anything
};

}  // namespace engine
