#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "editor/LayoutEditor.h"

// The board as the designer sees and works it, from above with the far end up: the
// boards of a 9:16 and of the widest screen, the grid, the area the balls start in, every
// piece by its footprint, the findings beside their pieces and the selected piece's grip.
// A click places the palette's piece, picks a piece or takes the grip; a drag moves or
// turns what was taken.
class BoardCanvas {
  public:
    // Inside the window of the board, filling `size` at `origin` (window points).
    // `placing` is the palette entry the next click places, cleared once placed; `status`
    // receives what the designer should hear of.
    void Draw(LayoutEditor& editor, std::optional<std::size_t>& placing, std::string& status,
              glm::vec2 origin, glm::vec2 size);

    // Where the last frame drew a board point, in window points.
    [[nodiscard]] glm::vec2 WindowPointOf(glm::vec2 board) const;

  private:
    [[nodiscard]] glm::vec2 BoardPointOf(glm::vec2 window) const;
    void FollowPointer(LayoutEditor& editor, std::optional<std::size_t>& placing, std::string& status);
    void DrawOutlines(const LayoutEditor& editor) const;
    void DrawPieces(const LayoutEditor& editor, std::optional<PieceRef> hovered) const;

    glm::vec2 centre_{0.0F};
    float pixelsPerUnit_ = 1.0F;
    bool turning_ = false;
    LayoutDocument::Gesture turnGesture_ = 0;
};
