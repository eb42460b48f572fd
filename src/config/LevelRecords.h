#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "config/ObstacleType.h"

// The value records of a level layout. Positions are board coordinates (x across,
// y up, z along the board); rotations are Euler angles in degrees.

// A free-standing obstacle, and the element of a circle's ring (where only Type counts).
struct Obstacles {
    glm::vec3 Position{0.0F};
    glm::vec3 Rotation{0.0F};
    ObstacleType Type = ObstacleType::Rectangle;

    bool operator==(const Obstacles&) const = default;
};

struct Fan {
    glm::vec3 Position{0.0F};
    glm::vec3 Rotation{0.0F};
    glm::vec3 Scale{1.0F};
    float Speed = 0.0F;  // degrees per second about the vertical axis

    bool operator==(const Fan&) const = default;
};

struct Band {
    glm::vec3 Position{0.0F};
    glm::vec3 Rotation{0.0F};
    glm::vec3 Scale{1.0F};
    bool Fast = false;  // true speeds balls up, false slows them down

    bool operator==(const Band&) const = default;
};

struct Wall {
    glm::vec3 Position{0.0F};
    glm::vec3 Rotation{0.0F};
    bool Breakable = false;
    int BreakCount = 0;  // bounces a breakable wall takes before it breaks

    bool operator==(const Wall&) const = default;
};

// A ring of obstacles spread evenly around Position that turns at Speed degrees per second.
struct Circle {
    glm::vec3 Position{0.0F};
    float Radius = 1.0F;
    float Angle = 0.0F;
    std::vector<Obstacles> CircleObstacles;
    float Speed = 0.0F;

    bool operator==(const Circle&) const = default;
};
