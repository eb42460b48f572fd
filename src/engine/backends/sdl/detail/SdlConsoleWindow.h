#pragma once

#include <string>
#include <vector>

namespace engine {

class DebugConsole;

// Draws the debug console as an ImGui window: the frame rate and a graph of
// the latest frame times, the game's readouts, then its options by category.
// A property is edited in a field and written only when set (the Set button
// or Enter), so each change reaches the game once.
class SdlConsoleWindow {
  public:
    // Inside an ImGui frame.
    void Draw(const DebugConsole& console);

  private:
    void DrawOptions(const DebugConsole& console);

    std::vector<int> drafts_;  // the field of each property
    std::string text_;         // a readout's line, reused
};

}  // namespace engine
