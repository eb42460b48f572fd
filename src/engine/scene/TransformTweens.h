#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Transform;
class Tween;
class TweenManager;

// Tweens of a transform's position, rotation and scale, started on a tween
// manager with the transform as their target.
class TransformTweens {
  public:
    TransformTweens() = delete;

    // Moves to a world (Move) or local (LocalMove) position.
    static Tween& Move(TweenManager& tweens, Transform& target, glm::vec3 to, float duration);
    static Tween& LocalMove(TweenManager& tweens, Transform& target, glm::vec3 to, float duration);
    // One coordinate (0 x, 1 y, 2 z) of the world position; the other two stay
    // free for other tweens.
    static Tween& MoveAxis(TweenManager& tweens, Transform& target, int axis, float to, float duration);
    // Turns to world Euler angles in degrees, the short way.
    static Tween& Rotate(TweenManager& tweens, Transform& target, glm::vec3 toDegrees, float duration);
    // The local scale.
    static Tween& Scale(TweenManager& tweens, Transform& target, glm::vec3 to, float duration);
    static Tween& Scale(TweenManager& tweens, Transform& target, float uniform, float duration);
};

}  // namespace engine
