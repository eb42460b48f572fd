#pragma once

struct ImFont;

namespace engine {

// Draws the paused notice as ImGui windows: the game dimmed behind a box
// that says it is paused, with buttons to play on or to quit.
class SdlPausedNotice {
  public:
    enum class Choice { None, Resume, Quit };

    // Inside an ImGui frame, the heading in `title` (null: the current font,
    // enlarged); answers what the player clicked.
    Choice Draw(ImFont* title);
};

}  // namespace engine
