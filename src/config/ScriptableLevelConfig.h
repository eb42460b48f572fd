/*
 * Stores a level layout as separate lists that start empty, with two overloads for each name:
 * without an argument it reads the list, with one it replaces it. The readers return references to
 * the stored lists, and no values are checked here.
 */
#pragma once

#include "config/ILevelConfig.h"

// One level layout held as its five lists.
class ScriptableLevelConfig final : public ILevelConfig {
  public:
    [[nodiscard]] const std::vector<Obstacles>& ObstacleList() const override { return obstacles_; }
    [[nodiscard]] const std::vector<Fan>& FanList() const override { return fans_; }
    [[nodiscard]] const std::vector<Band>& BandList() const override { return bands_; }
    [[nodiscard]] const std::vector<Wall>& WallList() const override { return walls_; }
    [[nodiscard]] const std::vector<Circle>& CircleList() const override { return circles_; }

    // Each replaces the whole list.
    void ObstacleList(std::vector<Obstacles> value) { obstacles_ = std::move(value); }
    // Takes the list by value and moves it in, so a caller can give up its own without a copy.
    // References to the old elements become invalid.
    void FanList(std::vector<Fan> value) { fans_ = std::move(value); }
    void BandList(std::vector<Band> value) { bands_ = std::move(value); }
    void WallList(std::vector<Wall> value) { walls_ = std::move(value); }
    void CircleList(std::vector<Circle> value) { circles_ = std::move(value); }

  private:
    std::vector<Obstacles> obstacles_;
    std::vector<Fan> fans_;
    std::vector<Band> bands_;
    std::vector<Wall> walls_;
    std::vector<Circle> circles_;
};
