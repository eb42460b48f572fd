#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/TextMesh3D.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/Transform.h"
#include "engine/time/GuardedCall.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

glm::vec4 FromQuat(glm::quat q) {
    return {q.w, q.x, q.y, q.z};
}
glm::quat ToQuat(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

// A float tween travels in the first of the four values.
Tween::Setter FirstValueSetter(std::function<void(float)> setter) {
    return [setter = std::move(setter)](const glm::vec4& v) { setter(v.x); };
}

}  // namespace

TweenManager::TweenManager(const Time& time) : time_(time) {}

TweenManager::~TweenManager() = default;

Tween& TweenManager::Create(const void* target, Tween::Kind kind, Tween::Getter getter, Tween::Setter setter,
                            glm::vec4 to, float duration) {
    if (spare_.empty()) {
        pool_.push_back(std::make_unique<Tween>());
        spare_.push_back(pool_.back().get());
    }
    Tween& tween = *spare_.back();
    spare_.pop_back();
    // Fresh fields, except the serial, which keeps old handles from naming the new tween.
    tween = Tween();
    tween.serial_ = nextSerial_++;
    tween.target_ = target;
    tween.kind_ = kind;
    tween.get_ = std::move(getter);
    tween.set_ = std::move(setter);
    tween.to_ = to;
    tween.duration_ = std::max(duration, 0.0F);
    tween.bornFrame_ = time_.frameCount();
    tween.alive_ = true;
    live_.push_back(&tween);
    return tween;
}

Tween& TweenManager::Move(Transform& target, glm::vec3 to, float duration) {
    return Create(
        &target, Tween::Kind::Vector, [&target] { return glm::vec4(target.position(), 0.0F); },
        [&target](const glm::vec4& v) { target.position(glm::vec3(v)); }, glm::vec4(to, 0.0F), duration);
}

Tween& TweenManager::LocalMove(Transform& target, glm::vec3 to, float duration) {
    return Create(
        &target, Tween::Kind::Vector, [&target] { return glm::vec4(target.localPosition(), 0.0F); },
        [&target](const glm::vec4& v) { target.localPosition(glm::vec3(v)); }, glm::vec4(to, 0.0F), duration);
}

Tween& TweenManager::MoveAxis(Transform& target, int axis, bool local, float to, float duration) {
    const auto read = [&target, local] { return local ? target.localPosition() : target.position(); };
    return Create(
        &target, Tween::Kind::Vector, [read, axis] { return glm::vec4(read()[axis], 0.0F, 0.0F, 0.0F); },
        [&target, read, axis, local](const glm::vec4& v) {
            // Only this coordinate is written, so other tweens may drive the rest.
            glm::vec3 position = read();
            position[axis] = v.x;
            if (local) {
                target.localPosition(position);
            } else {
                target.position(position);
            }
        },
        glm::vec4(to, 0.0F, 0.0F, 0.0F), duration);
}

Tween& TweenManager::MoveX(Transform& target, float to, float duration) {
    return MoveAxis(target, 0, false, to, duration);
}
Tween& TweenManager::MoveY(Transform& target, float to, float duration) {
    return MoveAxis(target, 1, false, to, duration);
}
Tween& TweenManager::MoveZ(Transform& target, float to, float duration) {
    return MoveAxis(target, 2, false, to, duration);
}
Tween& TweenManager::LocalMoveX(Transform& target, float to, float duration) {
    return MoveAxis(target, 0, true, to, duration);
}
Tween& TweenManager::LocalMoveY(Transform& target, float to, float duration) {
    return MoveAxis(target, 1, true, to, duration);
}
Tween& TweenManager::LocalMoveZ(Transform& target, float to, float duration) {
    return MoveAxis(target, 2, true, to, duration);
}

Tween& TweenManager::Rotate(Transform& target, glm::vec3 toDegrees, float duration) {
    return Create(
        &target, Tween::Kind::Rotation, [&target] { return FromQuat(target.rotation()); },
        [&target](const glm::vec4& v) { target.rotation(ToQuat(v)); },
        FromQuat(EulerAngles::ToQuaternion(toDegrees)), duration);
}

Tween& TweenManager::LocalRotate(Transform& target, glm::vec3 toDegrees, float duration) {
    return Create(
        &target, Tween::Kind::Rotation, [&target] { return FromQuat(target.localRotation()); },
        [&target](const glm::vec4& v) { target.localRotation(ToQuat(v)); },
        FromQuat(EulerAngles::ToQuaternion(toDegrees)), duration);
}

Tween& TweenManager::Scale(Transform& target, glm::vec3 to, float duration) {
    return Create(
        &target, Tween::Kind::Vector, [&target] { return glm::vec4(target.localScale(), 0.0F); },
        [&target](const glm::vec4& v) { target.localScale(glm::vec3(v)); }, glm::vec4(to, 0.0F), duration);
}

Tween& TweenManager::Scale(Transform& target, float uniform, float duration) {
    return Scale(target, glm::vec3(uniform), duration);
}

Tween& TweenManager::AnchorPos(RectTransform& target, glm::vec2 to, float duration) {
    return Create(
        &target, Tween::Kind::Vector, [&target] { return glm::vec4(target.anchoredPosition(), 0.0F, 0.0F); },
        [&target](const glm::vec4& v) { target.anchoredPosition(glm::vec2(v)); }, glm::vec4(to, 0.0F, 0.0F),
        duration);
}

template <typename Coloured>
Tween& TweenManager::FadeColor(Coloured& target, float toAlpha, float duration) {
    return Create(
        &target, Tween::Kind::Vector, [&target] { return glm::vec4(target.color().a, 0.0F, 0.0F, 0.0F); },
        [&target](const glm::vec4& v) {
            glm::vec4 color = target.color();
            color.a = v.x;
            target.color(color);
        },
        glm::vec4(toAlpha, 0.0F, 0.0F, 0.0F), duration);
}

Tween& TweenManager::Fade(Image& target, float toAlpha, float duration) {
    return FadeColor(target, toAlpha, duration);
}

Tween& TweenManager::Fade(Text& target, float toAlpha, float duration) {
    return FadeColor(target, toAlpha, duration);
}

Tween& TweenManager::Fade(TextMesh3D& target, float toAlpha, float duration) {
    return FadeColor(target, toAlpha, duration);
}

Tween& TweenManager::Float(const void* target, std::function<float()> getter,
                           std::function<void(float)> setter, float to, float duration) {
    return Create(
        target, Tween::Kind::Vector,
        [getter = std::move(getter)] { return glm::vec4(getter(), 0.0F, 0.0F, 0.0F); },
        FirstValueSetter(std::move(setter)), glm::vec4(to, 0.0F, 0.0F, 0.0F), duration);
}

Tween& TweenManager::Float(const void* target, std::function<void(float)> setter, float from, float to,
                           float duration) {
    return Create(
        target, Tween::Kind::Vector, [from] { return glm::vec4(from, 0.0F, 0.0F, 0.0F); },
        FirstValueSetter(std::move(setter)), glm::vec4(to, 0.0F, 0.0F, 0.0F), duration);
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(live_.begin(), live_.end(),
                       [target](const Tween* tween) { return tween->alive_ && tween->target_ == target; });
}

bool TweenManager::IsPlaying(TweenHandle handle) const {
    return handle.tween != nullptr && handle.tween->serial_ == handle.serial && handle.tween->alive_;
}

int TweenManager::Kill(const void* target) {
    int killed = 0;
    for (Tween* tween : live_) {
        if (tween->alive_ && tween->target_ == target) {
            tween->alive_ = false;
            ++killed;
        }
    }
    return killed;
}

bool TweenManager::Kill(TweenHandle handle) {
    if (!IsPlaying(handle)) {
        return false;
    }
    // A live handle names one of our pooled tweens.
    handle.tween->alive_ = false;
    return true;
}

void TweenManager::KillAll() {
    for (Tween* tween : live_) {
        tween->alive_ = false;
    }
}

std::size_t TweenManager::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(live_.begin(), live_.end(), [](const Tween* tween) { return tween->alive_; }));
}

void TweenManager::Update() {
    const int frame = time_.frameCount();
    const double dt = time_.deltaTime();
    // Index loop over the tweens alive at the start: callbacks may start or kill tweens.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *live_[i];
        if (!tween.alive_ || tween.bornFrame_ >= frame) {
            continue;
        }
        bool finished = false;
        if (!GuardedCall("Tween", [&] { finished = tween.Advance(dt); })) {
            tween.alive_ = false;
            continue;
        }
        if (finished && tween.alive_) {
            // Dead before the callback runs, so the callback sees the target idle.
            tween.alive_ = false;
            if (tween.onComplete_) {
                GuardedCall("Tween completion", tween.onComplete_);
            }
        }
    }
    // Retire the dead in place, keeping the order of the rest.
    std::erase_if(live_, [this](Tween* tween) {
        if (tween->alive_) {
            return false;
        }
        Retire(*tween);
        return true;
    });
}

void TweenManager::Retire(Tween& tween) {
    // Drop captured state now rather than when the slot is reused.
    const std::uint64_t serial = tween.serial_;
    tween = Tween();
    tween.serial_ = serial;
    spare_.push_back(&tween);
}

}  // namespace engine
