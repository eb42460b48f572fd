/*
 * Builds box and upright cylinder shapes for board pieces and measures how far a point lies
 * outside them: the factories choose size and roundness, the constructor works out the inverse
 * turn, half size and reach once, and Gap uses them to measure in the shape's own frame.
 */
#include "level/pieces/PieceShape.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/EulerAngles.h"

glm::vec3 PieceShape::ObstacleSize(ObstacleType type) {
    return type == ObstacleType::Line ? LineSize : glm::vec3(ObstacleWidth, PieceHeight, ObstacleWidth);
}

PieceShape PieceShape::Obstacle(ObstacleType type, glm::vec3 position, glm::vec3 rotationDegrees) {
    const bool round =
        type == ObstacleType::Cylinder || type == ObstacleType::Hexagon || type == ObstacleType::Pentagon;
    return {position, rotationDegrees, ObstacleSize(type), round};
}

PieceShape PieceShape::Wall(glm::vec3 position, glm::vec3 rotationDegrees) {
    return {position, rotationDegrees, WallSize, false};
}

PieceShape::PieceShape(glm::vec3 centre, glm::vec3 rotationDegrees, glm::vec3 size, bool round)
    : centre_(centre),
      toLocal_(glm::inverse(engine::EulerAngles::ToQuaternion(rotationDegrees))),
      halfSize_(size * 0.5F),
      reach_(glm::length(halfSize_)),
      round_(round) {}

float PieceShape::Gap(glm::vec3 point) const {
    const glm::vec3 local = toLocal_ * (point - centre_);
    if (round_) {
        // First the excess beyond the radius, then beyond the half height; a negative excess
        // counts as 0, which leaves the distance to side, cap or rim. With radius 0.3, the local
        // point (0.5, 0, 0) gives 0.2.
        const glm::vec2 outside(glm::length(glm::vec2(local.x, local.z)) - halfSize_.x,
                                std::abs(local.y) - halfSize_.y);
        return glm::length(glm::max(outside, glm::vec2(0.0F)));
    }
    return glm::length(glm::max(glm::abs(local) - halfSize_, glm::vec3(0.0F)));
}
