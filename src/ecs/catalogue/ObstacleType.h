#pragma once

#include <cstdint>

// Shapes of the obstacles a level can place.
enum class ObstacleType : std::int32_t {
    Rectangle = 0,
    Cylinder = 1,
    Hexagon = 2,
    Pentagon = 3,
    Line = 4,
};
