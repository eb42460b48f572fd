// The headless backend: no window, no devices, nothing waits.
// - screen: a fixed portrait 1080x1920 at 400 dpi
// - time: exactly 1/60 s per frame, as fast as the machine runs
// - input: programmatic: pointer and key events queued for the next frame,
//   and quit or focus changes
// - audio: silent voices on game time, every start and stop recorded
// - haptics and browser: recorded, never played or opened
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"
#include "engine/platform/IBackend.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/services/SilentAudioDevice.h"

namespace engine {

class Selectable;

class HeadlessBackend final : public IBackend {
  public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    static constexpr float kDpi = 400.0f;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    [[nodiscard]] Screen& screen() override { return screen_; }
    [[nodiscard]] SilentAudioDevice& audioDevice() override { return audio_; }
    [[nodiscard]] RecordingHaptics& haptics() override { return haptics_; }
    [[nodiscard]] RecordingUrlOpener& urlOpener() override { return browser_; }

    // Hands the queued input to `input` in the order it was queued.
    Events PollEvents(Input& input) override;
    // Always exactly one 60th of a second, without waiting.
    float WaitForNextFrame(int targetFrameRate) override;
    void Present() override {}

    // Makes the next PollEvents report these events (a script's quit or focus change).
    void Queue(Events events) { queued_ = events; }
    // Input for the next frame; screen pixels, origin bottom-left, y up.
    void QueuePointerPress(glm::vec2 position) { input_.push_back({InputKind::Press, position, {}}); }
    void QueuePointerMove(glm::vec2 position) { input_.push_back({InputKind::Move, position, {}}); }
    void QueuePointerRelease(glm::vec2 position) { input_.push_back({InputKind::Release, position, {}}); }
    void QueueKeyPress(Key key) { input_.push_back({InputKind::Key, {}, key}); }
    // A press of a control by name rather than under the pointer (a script's or a
    // bot's); it acts in the next frame, as a tap would. The control must live until then.
    void QueueClick(Selectable& control) { input_.push_back({InputKind::Click, {}, {}, &control}); }

  private:
    Screen screen_{kWidth, kHeight, kDpi};
    SilentAudioDevice audio_;
    RecordingHaptics haptics_;
    RecordingUrlOpener browser_;
    Events queued_;

    enum class InputKind { Press, Move, Release, Key, Click };
    struct QueuedInput {
        InputKind kind;
        glm::vec2 position;
        Key key;
        Selectable* control = nullptr;
    };
    // Cleared, not freed, after each frame: no allocation once warm.
    std::vector<QueuedInput> input_;
};

}  // namespace engine
