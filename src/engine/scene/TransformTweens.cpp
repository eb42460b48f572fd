/*
 * Starts tweens on a transform by handing TweenManager::Value a getter, a setter and an end value.
 * Values travel as glm::vec4 whatever their real size: vectors leave the spare components zero,
 * quaternions fill all four. The lambdas hold the transform by reference, so it must live as long
 * as they may be called.
 */
#include "engine/scene/TransformTweens.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/EulerAngles.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// w goes first, so the identity rotation becomes (1, 0, 0, 0); ToQuat must unpack in the same
// order.
glm::vec4 FromQuat(glm::quat q) {
    return {q.w, q.x, q.y, q.z};
}

glm::quat ToQuat(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

}  // namespace

Tween& TransformTweens::Move(TweenManager& tweens, Transform& target, glm::vec3 to, float duration) {
    return tweens.Value(
        &target, Tween::Kind::Vector, [&target] { return glm::vec4(target.position(), 0.0F); },
        [&target](const glm::vec4& v) { target.position(glm::vec3(v)); }, glm::vec4(to, 0.0F), duration);
}

Tween& TransformTweens::LocalMove(TweenManager& tweens, Transform& target, glm::vec3 to, float duration) {
    return tweens.Value(
        &target, Tween::Kind::Vector, [&target] { return glm::vec4(target.localPosition(), 0.0F); },
        [&target](const glm::vec4& v) { target.localPosition(glm::vec3(v)); }, glm::vec4(to, 0.0F), duration);
}

// axis indexes a glm::vec3, so it must be 0, 1 or 2.
Tween& TransformTweens::MoveAxis(TweenManager& tweens, Transform& target, int axis, float to,
                                 float duration) {
    return tweens.Value(
        &target, Tween::Kind::Vector, [&target, axis] { return glm::vec4(target.position()[axis], 0.0F, 0.0F, 0.0F); },
        [&target, axis](const glm::vec4& v) {
            // Only this coordinate is written, so other tweens may drive the rest.
            glm::vec3 position = target.position();
            position[axis] = v.x;
            // This sets the world position, so under a rotated parent several local coordinates
            // may change although one world coordinate does.
            target.position(position);
        },
        glm::vec4(to, 0.0F, 0.0F, 0.0F), duration);
}

// The end angles become a quaternion once, at the call, so whole turns are lost: 370 degrees ends
// like 10.
Tween& TransformTweens::Rotate(TweenManager& tweens, Transform& target, glm::vec3 toDegrees, float duration) {
    return tweens.Value(
        &target, Tween::Kind::Rotation, [&target] { return FromQuat(target.rotation()); },
        [&target](const glm::vec4& v) { target.rotation(ToQuat(v)); },
        FromQuat(EulerAngles::ToQuaternion(toDegrees)), duration);
}

Tween& TransformTweens::Scale(TweenManager& tweens, Transform& target, glm::vec3 to, float duration) {
    return tweens.Value(
        &target, Tween::Kind::Vector, [&target] { return glm::vec4(target.localScale(), 0.0F); },
        [&target](const glm::vec4& v) { target.localScale(glm::vec3(v)); }, glm::vec4(to, 0.0F), duration);
}

Tween& TransformTweens::Scale(TweenManager& tweens, Transform& target, float uniform, float duration) {
    return Scale(tweens, target, glm::vec3(uniform), duration);
}

}  // namespace engine
