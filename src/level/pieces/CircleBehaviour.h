#pragma once

#include <vector>

#include "level/pieces/BoardPieceBehaviour.h"

// The view of a turning circle: the ring its obstacles ride on, drawn at the
// circle's radius as a track, with arrows on it that travel round with the
// obstacles, the way the circle turns. The obstacles are views of their own.
class CircleBehaviour final : public BoardPieceBehaviour {
  public:
    // circle: the child that draws the ring, of diameter 1 when unscaled; turning:
    // a child of it that turns with the circle, and arrows: its children, spread
    // round the ring.
    CircleBehaviour(engine::Transform& circle, engine::Transform& turning, std::vector<engine::Transform*> arrows);

    // Binds, registers for Destroyed, takes its place from the entity and scales the
    // ring uniformly to twice CircleRange.
    void Link(GameEntity& entity) override;
    // Turns the arrows to the circle's angle, pointing the way it turns.
    void Update() override;

    [[nodiscard]] engine::Transform& circle() const { return circle_; }

  private:
    engine::Transform& circle_;
    engine::Transform& turning_;
    std::vector<engine::Transform*> arrows_;
};
