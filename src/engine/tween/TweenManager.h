#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Image;
class RectTransform;
class Text;
class TextMesh3D;
class Time;
class Transform;

// Starts, steps and stops tweens. Each tween has a target (the object it animates,
// by address) so a target's tweens can be found and stopped together. A tween counts
// time from the frame after the one it was made in; tweens step in the order they
// were made, and completion callbacks run in that order too.
class TweenManager {
  public:
    explicit TweenManager(const Time& time);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Moves to a world (Move) or local (LocalMove) position.
    Tween& Move(Transform& target, glm::vec3 to, float duration);
    Tween& LocalMove(Transform& target, glm::vec3 to, float duration);
    // One coordinate of the world or local position; the other two stay free.
    Tween& MoveX(Transform& target, float to, float duration);
    Tween& MoveY(Transform& target, float to, float duration);
    Tween& MoveZ(Transform& target, float to, float duration);
    Tween& LocalMoveX(Transform& target, float to, float duration);
    Tween& LocalMoveY(Transform& target, float to, float duration);
    Tween& LocalMoveZ(Transform& target, float to, float duration);
    // Turns to world (Rotate) or local (LocalRotate) Euler angles in degrees, the short way.
    Tween& Rotate(Transform& target, glm::vec3 toDegrees, float duration);
    Tween& LocalRotate(Transform& target, glm::vec3 toDegrees, float duration);
    Tween& Scale(Transform& target, glm::vec3 to, float duration);
    Tween& Scale(Transform& target, float uniform, float duration);
    Tween& AnchorPos(RectTransform& target, glm::vec2 to, float duration);
    // The alpha of a colour, 0..1.
    Tween& Fade(Image& target, float toAlpha, float duration);
    Tween& Fade(Text& target, float toAlpha, float duration);
    Tween& Fade(TextMesh3D& target, float toAlpha, float duration);
    // Any float reached through a getter and a setter, filed under target.
    Tween& Float(const void* target, std::function<float()> getter, std::function<void(float)> setter,
                 float to, float duration);
    // A float driven from a fixed start value, whatever the value holds when it begins.
    Tween& Float(const void* target, std::function<void(float)> setter, float from, float to, float duration);

    // Any live tween (delayed ones included) on the target.
    bool IsTweening(const void* target) const;
    // Whether the tween of this handle is still live.
    bool IsPlaying(TweenHandle handle) const;
    // Stops the target's tweens where they stand, without completion; returns how many.
    int Kill(const void* target);
    // Stops one tween where it stands, without completion; false if it was not live.
    bool Kill(TweenHandle handle);
    void KillAll();
    std::size_t liveCount() const;

    // One frame step with this frame's scaled delta time. An exception from a setter or
    // a completion callback is reported on stderr and ends that tween only.
    void Update();

  private:
    Tween& Create(const void* target, Tween::Kind kind, Tween::Getter getter, Tween::Setter setter,
                  glm::vec4 to, float duration);
    Tween& MoveAxis(Transform& target, int axis, bool local, float to, float duration);
    // Any target with color() and color(value).
    template <typename Coloured>
    Tween& FadeColor(Coloured& target, float toAlpha, float duration);
    void Retire(Tween& tween);

    const Time& time_;
    // Tweens are pooled and never freed while the manager lives, so handles stay safe.
    std::vector<std::unique_ptr<Tween>> pool_;
    std::vector<Tween*> spare_;
    // Live tweens in the order they were made.
    std::vector<Tween*> live_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
