#pragma once

#include <glm/vec2.hpp>

#include "ecs/framework/Systems.h"

class Contexts;

// The ball-fan system of the per-frame pipeline. Fans move no ball, so a frame
// of it changes nothing; it carries the overlap test that an effect of fans on
// balls would be built on.
class BallFanCollideSystem final : public ecs::IExecuteSystem {
  public:
    explicit BallFanCollideSystem(Contexts& contexts);

    // Fans move no ball: nothing to do.
    void Execute() override;

    // In the board plane (x, z): whether a circle overlaps a rectangle of full size
    // rectSize centred at rectCenter and turned by rectRotation degrees
    // (counter-clockwise from x towards z). On overlap, collisionNormal is the unit
    // offset, in the rectangle's frame, from the nearest point of the rectangle to
    // the circle's centre; for a centre inside the rectangle it is the rectangle's
    // axis with the larger offset of the centre, signed by its side. Otherwise false
    // with a zero normal.
    [[nodiscard]] static bool CheckOverlapAndGetCollisionNormal(glm::vec2 rectSize, glm::vec2 rectCenter,
                                                                float rectRotation, glm::vec2 ballCenter,
                                                                float ballRadius, glm::vec2& collisionNormal);
};
