#pragma once

#include <glm/vec2.hpp>

// The parts of the board a designer lays a level out against, in board units (x across,
// z along): the board a screen of a given aspect shows, and the area the balls of a
// level start in on it. Levels are laid out for the narrowest screen, 9:16; the widest
// the game is played on, a 3:4 tablet, shows more across.
struct BoardOutline {
    static constexpr float NarrowAspect = 9.0F / 16.0F;
    static constexpr float WidestAspect = 3.0F / 4.0F;

    glm::vec2 min{0.0F};
    glm::vec2 max{0.0F};

    // The whole board of a screen of `aspect` (width over height).
    [[nodiscard]] static BoardOutline Board(float aspect);
    // Where balls start on that screen.
    [[nodiscard]] static BoardOutline BallArea(float aspect);
};
