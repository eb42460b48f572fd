#pragma once

#include <vector>

#include "config/LevelRecords.h"

// The layout of one level: five lists of board pieces, each possibly empty.
class ILevelConfig {
  public:
    virtual ~ILevelConfig() = default;

    [[nodiscard]] virtual const std::vector<Obstacles>& ObstacleList() const = 0;
    [[nodiscard]] virtual const std::vector<Fan>& FanList() const = 0;
    [[nodiscard]] virtual const std::vector<Band>& BandList() const = 0;
    [[nodiscard]] virtual const std::vector<Wall>& WallList() const = 0;
    [[nodiscard]] virtual const std::vector<Circle>& CircleList() const = 0;
};
