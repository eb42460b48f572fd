#pragma once

#include "engine/debug/DebugOptions.h"
#include "engine/debug/FrameTimes.h"

namespace engine {

class Input;

// The in-game console of development builds: the frame times, and the pages
// of options the game adds. Nothing shows until the game starts it; then the
// backquote key or F1 shows and hides it. A window backend draws it; headless,
// it keeps its state all the same, so its pages can be driven without a window.
class DebugConsole {
  public:
    // Makes the console available (hidden until toggled).
    void Start() { started_ = true; }
    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] bool visible() const { return started_ && visible_; }
    void visible(bool value) { visible_ = value; }

    // Once a frame, before the game's frame: records its duration and shows or
    // hides the console when one of its keys went down.
    void Follow(const Input& input, float frameSeconds);

    [[nodiscard]] DebugOptions& options() { return options_; }
    [[nodiscard]] const DebugOptions& options() const { return options_; }
    [[nodiscard]] const FrameTimes& frameTimes() const { return frameTimes_; }

  private:
    bool started_ = false;
    bool visible_ = false;
    DebugOptions options_;
    FrameTimes frameTimes_;
};

}  // namespace engine
