#include <gtest/gtest.h>

#include <array>

#include "level/pieces/PieceShape.h"

namespace {

// Level construction skips a piece whose LeastGap is no nearer than the closest
// gap found: a bound above the true gap would let a ball start inside a piece.
TEST(PieceShape, LeastGapNeverExceedsTheGap) {
    const std::array shapes{
        PieceShape::Wall({0.4F, 0.0F, -1.0F}, {0.0F, 90.0F, 0.0F}),
        PieceShape::Wall({-1.0F, 0.0F, 2.0F}, {0.0F, 37.0F, 0.0F}),
        PieceShape::Obstacle(ObstacleType::Line, {1.2F, 0.0F, 0.5F}, {0.0F, 45.0F, 0.0F}),
        PieceShape::Obstacle(ObstacleType::Rectangle, {-0.3F, 0.0F, -2.5F}, {0.0F, 15.0F, 0.0F}),
        PieceShape::Obstacle(ObstacleType::Cylinder, {2.0F, 0.0F, 3.0F}, {0.0F, 0.0F, 0.0F}),
        PieceShape::Obstacle(ObstacleType::Hexagon, {0.0F, 0.0F, 0.0F}, {0.0F, 120.0F, 0.0F}),
    };
    for (const PieceShape& shape : shapes) {
        // A grid over the board, through and around every piece.
        for (int column = 0; column <= 120; ++column) {
            for (int row = 0; row <= 160; ++row) {
                const float x = -3.0F + 0.05F * static_cast<float>(column);
                const float z = -4.0F + 0.05F * static_cast<float>(row);
                const glm::vec3 point{x, 0.0F, z};
                ASSERT_LE(shape.LeastGap(point), shape.Gap(point)) << "at (" << x << ", " << z << ")";
            }
        }
    }
}

TEST(PieceShape, LeastGapSkipsFarPiecesAndKeepsNearOnes) {
    const PieceShape wall = PieceShape::Wall({0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F});
    // Far away, the bound is within the wall's half length of the gap.
    EXPECT_GT(wall.LeastGap({0.0F, 0.0F, 4.0F}), 3.0F);
    // Inside, the bound is below zero: the wall is always measured.
    EXPECT_LT(wall.LeastGap({0.1F, 0.0F, 0.0F}), 0.0F);
    EXPECT_EQ(wall.Gap({0.1F, 0.0F, 0.0F}), 0.0F);
}

}  // namespace
