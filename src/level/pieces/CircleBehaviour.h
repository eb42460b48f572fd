#pragma once

#include "level/pieces/BoardPieceBehaviour.h"

// The view of a turning circle: the ring its obstacles ride on, drawn at the
// circle's radius. The obstacles are views of their own.
class CircleBehaviour final : public BoardPieceBehaviour {
  public:
    // circle: the child that draws the ring, of diameter 1 when unscaled.
    explicit CircleBehaviour(engine::Transform& circle);

    // Binds, registers for Destroyed, takes its place from the entity and scales the
    // ring uniformly to twice CircleRange.
    void Link(GameEntity& entity) override;

    [[nodiscard]] engine::Transform& circle() const { return circle_; }

  private:
    engine::Transform& circle_;
};
