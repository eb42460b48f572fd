// The browser backend: the game in a page, through emscripten's html5 API.
// - screen: the page's canvas (WebCanvas), sharp at the device pixel ratio
// - GL: a WebGL 2 context (OpenGL ES 3.0), drawn by the GL renderer
// - pointer: mouse and touch of the canvas through one path (WebPointer)
// - keys: Escape, Enter and Space of the page (WebKeyboard)
// - time: the browser's frame clock; the page's main loop calls each frame
// - focus: a hidden page (another tab, a locked phone) reports focusLost, and
//   focusGained when it shows again, a frame later if both came between two frames
// - audio: Web Audio; haptics: the vibration call; browser: a new tab
// The player's progress lives in the origin's local storage (WebStorageKeyValueStore).
#pragma once

#include <memory>

#include "engine/backends/web/WebAudioDevice.h"
#include "engine/backends/web/WebCanvas.h"
#include "engine/backends/web/WebHaptics.h"
#include "engine/backends/web/WebKeyboard.h"
#include "engine/backends/web/WebPointer.h"
#include "engine/backends/web/WebUrlOpener.h"
#include "engine/platform/IBackend.h"

namespace engine {

class WebBackend final : public IBackend {
  public:
    // Plays on `canvas`, which must outlive the backend.
    explicit WebBackend(WebCanvas& canvas);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    [[nodiscard]] Screen& screen() override { return screen_; }
    [[nodiscard]] IAudioDevice& audioDevice() override { return audio_; }
    [[nodiscard]] IHaptics& haptics() override { return haptics_; }
    [[nodiscard]] IUrlOpener& urlOpener() override { return browser_; }
    [[nodiscard]] IRenderer* renderer() override { return &canvas_.renderer(); }

    Events PollEvents(Input& input) override;
    // The browser paces frames itself; this only measures the time between them.
    float WaitForNextFrame(int targetFrameRate) override;
    // The browser shows the canvas when the frame's callback returns.
    void Present() override {}

    // The page became hidden or visible again (the browser's callback).
    void VisibilityChanged(bool hidden);

  private:
    void UpdateScreen();

    WebCanvas& canvas_;
    Screen screen_{540, 960, 0.0F};
    WebPointer pointer_;
    WebKeyboard keyboard_;
    WebAudioDevice audio_;
    WebHaptics haptics_;
    WebUrlOpener browser_;
    Events pending_;
    bool hidden_ = false;
    double lastFrame_ = 0.0;
};

}  // namespace engine
