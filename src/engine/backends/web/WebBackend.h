// The browser backend: the game in a page, through emscripten's html5 API.
// - screen: the page's canvas, kept at its CSS size times the device pixel
//   ratio, so it is sharp on high-density screens
// - GL: a WebGL 2 context (OpenGL ES 3.0) on the canvas
// - pointer: mouse and touch of the canvas through one path (WebPointer)
// - time: the browser's frame clock; the page's main loop calls each frame
// - focus: a hidden page (another tab, a locked phone) reports focusLost
// - audio: Web Audio; haptics: the vibration call; browser: a new tab
// - the store: the page origin's local storage
#pragma once

#include <memory>

#include "engine/backends/web/WebAudioDevice.h"
#include "engine/backends/web/WebHaptics.h"
#include "engine/backends/web/WebPointer.h"
#include "engine/backends/web/WebUrlOpener.h"
#include "engine/platform/IBackend.h"
#include "engine/platform/Status.h"

namespace engine {

class WebBackend final : public IBackend {
  public:
    // Makes the WebGL 2 context on the canvas named by the CSS selector
    // `canvas`; fails when the browser has none.
    [[nodiscard]] static Status Open(const char* canvas, std::unique_ptr<WebBackend>& out);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    [[nodiscard]] Screen& screen() override { return screen_; }
    [[nodiscard]] IAudioDevice& audioDevice() override { return audio_; }
    [[nodiscard]] IHaptics& haptics() override { return haptics_; }
    [[nodiscard]] IUrlOpener& urlOpener() override { return browser_; }

    Events PollEvents(Input& input) override;
    // The browser paces frames itself; this only measures the time between them.
    float WaitForNextFrame(int targetFrameRate) override;
    // The browser shows the canvas when the frame's callback returns.
    void Present() override {}

    // The page became hidden or visible again (the browser's callback).
    void VisibilityChanged(bool hidden);

  private:
    explicit WebBackend(const char* canvas);
    void UpdateScreen();

    const char* canvas_;
    int context_ = 0;
    Screen screen_{540, 960, 0.0F};
    WebPointer pointer_;
    WebAudioDevice audio_;
    WebHaptics haptics_;
    WebUrlOpener browser_;
    Events pending_;
    double lastFrame_ = 0.0;
};

}  // namespace engine
