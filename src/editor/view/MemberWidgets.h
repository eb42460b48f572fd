#pragma once

#include "editor/Layout.h"

// The members of a piece, by the loader's own table of its record, each edited as its
// type asks (numbers dragged within the bounds the loader holds them to, flags ticked,
// shapes chosen, a ring's obstacles added and removed).
class MemberWidgets {
  public:
    MemberWidgets() = delete;

    // Inside a window: answers whether a member changed. `activated` is set when a
    // widget was just taken hold of, so that its edits make a gesture of their own.
    static bool Draw(Piece& piece, bool& activated);
};
