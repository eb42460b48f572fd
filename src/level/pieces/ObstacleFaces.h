#pragma once

#include <glm/vec3.hpp>

#include "config/ObstacleType.h"

// The faces of each obstacle shape and which one a ball hit. Faces are numbered
// clockwise from the sector that ends at the shape's reference direction, the
// direction at the shape's angle offset plus its heading in the board plane.
class ObstacleFaces {
  public:
    static constexpr int TypeCount = 5;
    // Answered by HitFace when no face can be told (not for a finite hit).
    static constexpr int NoFace = -1;

    ObstacleFaces() = delete;

    // Faces (blend shapes) of the shape: 8, 8, 6, 5 and 2 in ObstacleType order.
    [[nodiscard]] static int FaceCount(ObstacleType type);
    // Degrees from the board's x axis toward its z axis to the reference direction at heading 0.
    [[nodiscard]] static float AngleOffset(ObstacleType type);
    // The face of an obstacle of this type and heading (degrees about y), centred at
    // centre, that a hit at hitPoint struck; heights are ignored. A hit on a sector
    // boundary goes to the sector counted first from the reference direction.
    [[nodiscard]] static int HitFace(ObstacleType type, float heading, const glm::vec3& centre,
                                     const glm::vec3& hitPoint);
};
