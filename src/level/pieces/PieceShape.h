#pragma once

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "config/ObstacleType.h"

// The solid part of a board piece, as its template gives it a collider: a box, or
// an upright cylinder standing for the round and many-sided obstacles (a prism
// lies inside the cylinder around it). Level construction uses it to keep new
// balls clear of pieces whose colliders are not made yet.
class PieceShape {
  public:
    // Pieces reach above and below the plane the balls roll in (y = 0).
    static constexpr float PieceHeight = 0.6F;
    static constexpr float ObstacleWidth = 0.6F;
    static constexpr glm::vec3 LineSize{0.9F, PieceHeight, 0.1F};
    static constexpr glm::vec3 WallSize{1.2F, PieceHeight, 0.15F};

    // The collider's size of an obstacle of `type` (its unit shape is scaled by it).
    [[nodiscard]] static glm::vec3 ObstacleSize(ObstacleType type);

    [[nodiscard]] static PieceShape Obstacle(ObstacleType type, glm::vec3 position,
                                             glm::vec3 rotationDegrees);
    [[nodiscard]] static PieceShape Wall(glm::vec3 position, glm::vec3 rotationDegrees);

    // How far `point` lies outside the shape; 0 on or inside it.
    [[nodiscard]] float Gap(glm::vec3 point) const;
    // Rounding in Gap's turn and lengths stays well inside this margin.
    static constexpr float RoundingMargin = 1e-4F;

    // A bound that Gap never falls below, far cheaper: no turn into the shape's frame.
    [[nodiscard]] float LeastGap(glm::vec3 point) const {
        return glm::length(point - centre_) - reach_ - RoundingMargin;
    }
    [[nodiscard]] glm::vec3 centre() const { return centre_; }
    // The farthest any point of the shape lies from its centre.
    [[nodiscard]] float reach() const { return reach_; }

  private:
    PieceShape(glm::vec3 centre, glm::vec3 rotationDegrees, glm::vec3 size, bool round);

    glm::vec3 centre_;
    glm::quat toLocal_;
    glm::vec3 halfSize_;
    float reach_;
    bool round_;
};
