#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "editor/Layout.h"

// Where a piece lies on the board, seen from above: the outlines of its solid parts as
// board points (x across, z along), sized as the game's own shapes. The editor draws
// them and picks pieces by them.
class PieceFootprint {
  public:
    struct Outline {
        std::vector<glm::vec2> points;
        bool closed = true;  // false: a line through the points (a ring's path)
    };

    // How near to a ring's path a point picks the ring.
    static constexpr float RingReach = 0.15F;

    explicit PieceFootprint(const Piece& piece);

    [[nodiscard]] const std::vector<Outline>& outlines() const { return outlines_; }
    // Whether `point` lies on the piece: inside a closed outline or near an open one.
    [[nodiscard]] bool Contains(glm::vec2 point) const;
    // The board points of a ring's obstacles, by the game's own spreading of them.
    [[nodiscard]] static std::vector<glm::vec2> RingPlaces(const Circle& circle);

  private:
    std::vector<Outline> outlines_;
};
