#pragma once

namespace engine {

// Tools a window draws over the frame with its immediate-mode UI (Dear ImGui), a frame
// at a time: the level editor's panels and board. Headless, nothing draws them.
class IToolPanel {
  public:
    virtual ~IToolPanel() = default;

    // Inside the window's UI frame: issue the frame's windows and widgets.
    virtual void Draw() = 0;
};

}  // namespace engine
