#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Shape of an obstacle; the value indexes its collider and mesh and fixes its faces.
enum class ObstacleType : std::int32_t {
    Rectangle = 0,
    Cylinder = 1,
    Hexagon = 2,
    Pentagon = 3,
    Line = 4,
};

// Each type's name in level files, indexed by its value.
inline constexpr std::array<std::string_view, 5> ObstacleTypeNames = {"Rectangle", "Cylinder", "Hexagon",
                                                                       "Pentagon", "Line"};
