// The SDL2 backend: a desktop window (and, unchanged, a phone's screen).
// - window: portrait 540x960 by default, resizable, high-DPI; the viewport is
//   the drawable size in pixels
// - GL: a 3.3 core context through libepoxy and the GL renderer drawing into
//   it; vsync when offered, else paced by sleeping; a hidden window serves
//   as the context of off-screen pictures
// - pointer: mouse and touch through one path (SDL's mouse events made from
//   touches are ignored), so a tap never counts twice; keys
// - focus: losing focus, minimising or going to the background reports
//   focusLost (the game pauses and saves); quit is reported once
// - audio: SDL's audio device, or silent voices when there is none
// - overlays: the debug console and the paused notice, drawn with Dear ImGui;
//   a click or key they take does not reach the game
// - haptics: rumble on a connected game controller; browser: SDL_OpenURL
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/sdl/SdlHaptics.h"
#include "engine/backends/sdl/SdlPointer.h"
#include "engine/backends/sdl/SdlUrlOpener.h"
#include "engine/platform/IBackend.h"
#include "engine/platform/Status.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct RgbaImage;
class SdlOverlays;
class SilentAudioDevice;

class SdlBackend final : public IBackend {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Opens the window (shown unless `hidden`) with its GL context and renderer;
    // fails with SDL's or the driver's reason. A hidden window, for pictures
    // drawn off screen, plays through silent voices and opens no sound device.
    // The sound libraries' own diagnostics are shown only when `verbose`.
    [[nodiscard]] static Status Open(std::unique_ptr<SdlBackend>& out, bool verbose, bool hidden = false);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Whether a window could be shown at all (on X11 and Wayland: a display is named).
    [[nodiscard]] static bool DisplayAvailable();
    // The per-user folder for "popcascade" (created by SDL), or empty.
    [[nodiscard]] static std::filesystem::path PreferencePath();
    // The folder of the running executable, or empty.
    [[nodiscard]] static std::filesystem::path ExecutableDir();

    [[nodiscard]] Screen& screen() override { return screen_; }
    [[nodiscard]] IAudioDevice& audioDevice() override { return *audio_; }
    [[nodiscard]] IHaptics& haptics() override { return *haptics_; }
    [[nodiscard]] IUrlOpener& urlOpener() override { return browser_; }
    [[nodiscard]] GlRenderer* renderer() override { return renderer_.get(); }
    // Waits for the display between frames (true) or draws as fast as it can.
    void vsync(bool on);

    Events PollEvents(Input& input) override;
    float WaitForNextFrame(int targetFrameRate) override;
    void Present() override;
    void ShowOverlays(DebugConsole* console) override;
    void ShowTools(IToolPanel* tools) override;
    // Copies the next frame presented, overlays and tools included, into `into` (which
    // outlives that frame); captured() then says whether it could be read.
    void CaptureNextFrame(RgbaImage& into);
    [[nodiscard]] const Status& captured() const { return captured_; }
    // Gives the window a size in screen points (the level editor wants room beside
    // the board); the screen follows.
    void Resize(int width, int height);

  private:
    SdlBackend() = default;
    void UpdateScreen();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Screen screen_{kDefaultWidth, kDefaultHeight, 0.0f};
    SdlPointer pointer_;
    std::unique_ptr<IAudioDevice> audio_;
    SilentAudioDevice* silentAudio_ = nullptr;  // set when no sound card opened
    std::unique_ptr<SdlHaptics> haptics_;
    std::unique_ptr<SdlOverlays> overlays_;
    SdlUrlOpener browser_;
    std::unique_ptr<GlRenderer> renderer_;
    bool vsync_ = false;
    RgbaImage* capture_ = nullptr;
    Status captured_ = Status::Ok();
    std::uint64_t lastFrame_ = 0;
};

}  // namespace engine
