#pragma once

// The casts along the pointer's ray, on the board and in the menu alike: the
// radius of every sphere cast and the reach of every cast.
struct PointerCast {
    static constexpr float Radius = 0.25F;
    static constexpr float Length = 1000.0F;
};
