#include "engine/tween/Tween.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/detail/Easing.h"

namespace engine {
namespace {

// Summed frame times drift by rounding; a cycle this close to its end counts as ended.
constexpr double kTimeTolerance = 1e-6;

glm::quat AsQuat(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    curve_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    curve_ = &curve;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds;
    delayLeft_ = seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

float Tween::Progress(float t) const {
    return curve_ != nullptr ? curve_->Evaluate(t) : Easing::Evaluate(ease_, t);
}

glm::vec4 Tween::ValueAt(float progress) const {
    if (kind_ == Kind::Rotation) {
        const glm::quat q = glm::slerp(AsQuat(from_), AsQuat(to_), progress);
        return {q.w, q.x, q.y, q.z};
    }
    return from_ + (to_ - from_) * progress;
}

bool Tween::Advance(double dt) {
    if (delayLeft_ > kTimeTolerance) {
        delayLeft_ -= dt;
        if (delayLeft_ > kTimeTolerance) {
            return false;
        }
        // The part of the frame after the delay already counts for the tween.
        dt = std::max(-delayLeft_, 0.0);
        delayLeft_ = 0.0;
    }
    if (!started_) {
        started_ = true;
        from_ = get_();
    }
    if (duration_ <= 0.0F) {
        // Nothing to animate, endless or not: jump to the end.
        set_(ValueAt(Progress(1.0F)));
        return true;
    }
    elapsed_ += dt;
    const double duration = duration_;
    const double cycles = std::floor((elapsed_ + kTimeTolerance) / duration);
    const bool yoyo = loopType_ == LoopType::Yoyo;
    if (loops_ > 0 && cycles >= loops_) {
        // The last cycle ends where it should: forwards at its end, a backward one at the start.
        const bool last_backward = yoyo && loops_ % 2 == 0;
        set_(ValueAt(Progress(last_backward ? 0.0F : 1.0F)));
        return true;
    }
    if (loops_ < 0 && elapsed_ > 2.0 * duration) {
        // Endless tweens keep only the phase, so time does not lose precision over a long run.
        elapsed_ = std::fmod(elapsed_, 2.0 * duration);
    }
    const double whole = std::floor((elapsed_ + kTimeTolerance) / duration);
    const auto t = static_cast<float>(std::clamp((elapsed_ - whole * duration) / duration, 0.0, 1.0));
    const bool backward = yoyo && static_cast<long long>(whole) % 2 == 1;
    set_(ValueAt(Progress(backward ? 1.0F - t : t)));
    return false;
}

}  // namespace engine
