#pragma once

#include "editor/Layout.h"

// Keeps pieces within what the loader accepts, by the loader's own member tables: numbers
// within their ranges, a ring's obstacles within their count. What the editor holds is
// thus always a layout the game can load, whatever the designer types or drags.
class PieceBounds {
  public:
    PieceBounds() = delete;

    [[nodiscard]] static Piece Bounded(const Piece& piece);
};
