#pragma once

#include <cstdint>

// Shape of an obstacle; the value indexes its collider and mesh and fixes its faces.
enum class ObstacleType : std::int32_t {
    Rectangle = 0,
    Cylinder = 1,
    Hexagon = 2,
    Pentagon = 3,
    Line = 4,
};
