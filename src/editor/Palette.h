#pragma once

#include <span>
#include <string_view>

#include "editor/Layout.h"

// Every piece a layout can hold, as a designer picks it to place: each obstacle shape,
// a wall and a breakable one, a fast band and a slow one, a fan and a turning ring.
class Palette {
  public:
    struct Entry {
        std::string_view name;
        Piece piece;  // as placed at the board's centre
    };

    Palette() = delete;

    [[nodiscard]] static std::span<const Entry> Entries();
};
