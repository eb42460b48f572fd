#pragma once

#include "engine/platform/Screen.h"

namespace engine {

class DebugConsole;
class IAudioDevice;
class IHaptics;
class IRenderer;
class IToolPanel;
class IUrlOpener;
class Input;

// The platform a run happens on (headless or a window): the screen, the
// devices, and the events between frames.
class IBackend {
  public:
    // What happened on the platform since the previous frame.
    struct Events {
        bool quit = false;         // the player closed the game
        bool focusLost = false;    // the window lost focus, was minimised or went to the background
        bool focusGained = false;  // it came back
    };

    virtual ~IBackend() = default;

    [[nodiscard]] virtual Screen& screen() = 0;
    [[nodiscard]] virtual IAudioDevice& audioDevice() = 0;
    [[nodiscard]] virtual IHaptics& haptics() = 0;
    [[nodiscard]] virtual IUrlOpener& urlOpener() = 0;
    // What draws frames on this platform, or nullptr where nothing is shown.
    [[nodiscard]] virtual IRenderer* renderer() { return nullptr; }

    // Hands the pointer and keys of the frame to `input` (after its BeginFrame)
    // and reports quit and focus changes.
    virtual Events PollEvents(Input& input) = 0;
    // Waits as needed to hold `targetFrameRate` (0 or less: no wait) and answers
    // the seconds since the previous call.
    virtual float WaitForNextFrame(int targetFrameRate) = 0;
    // Shows the finished frame.
    virtual void Present() = 0;
    // What a window draws over the game's frame: the console while it is
    // visible (the game draws its own pause panel). It outlives its use; null
    // stops it. Headless, nothing is drawn.
    virtual void ShowOverlays(DebugConsole* /*console*/) {}
    // Tools drawn over every frame until stopped with null; the panel outlives its use.
    // Headless, nothing is drawn.
    virtual void ShowTools(IToolPanel* /*tools*/) {}
};

}  // namespace engine
