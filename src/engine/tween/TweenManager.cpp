#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/time/detail/GuardedCall.h"

namespace engine {
namespace {

// A float tween travels in the first of the four values.
Tween::Setter FirstValueSetter(std::function<void(float)> setter) {
    return [setter = std::move(setter)](const glm::vec4& v) { setter(v.x); };
}

}  // namespace

TweenManager::TweenManager(const Time& time) : time_(time) {
    for (std::size_t i = 0; i < kPreparedTweens; ++i) {
        AddPooledTween();
    }
}

TweenManager::~TweenManager() = default;

Tween& TweenManager::Value(const void* target, Tween::Kind kind, Tween::Getter getter, Tween::Setter setter,
                           glm::vec4 to, float duration) {
    if (spare_.empty()) {
        AddPooledTween();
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

Tween& TweenManager::Float(const void* target, std::function<float()> getter,
                           std::function<void(float)> setter, float to, float duration) {
    return Value(
        target, Tween::Kind::Vector,
        [getter = std::move(getter)] { return glm::vec4(getter(), 0.0F, 0.0F, 0.0F); },
        FirstValueSetter(std::move(setter)), glm::vec4(to, 0.0F, 0.0F, 0.0F), duration);
}

Tween& TweenManager::Float(const void* target, std::function<void(float)> setter, float from, float to,
                           float duration) {
    return Value(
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

void TweenManager::Reserve(std::size_t live) {
    while (pool_.size() < live) {
        AddPooledTween();
    }
}

void TweenManager::AddPooledTween() {
    pool_.push_back(std::make_unique<Tween>());
    // Every pooled tween may be spare, or live, at once: room for all in both lists,
    // so that retiring and starting tweens never grows them.
    spare_.reserve(pool_.capacity());
    live_.reserve(pool_.capacity());
    spare_.push_back(pool_.back().get());
}

}  // namespace engine
