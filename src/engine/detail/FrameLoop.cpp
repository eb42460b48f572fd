#include "engine/detail/FrameLoop.h"

#include <algorithm>

#include "engine/time/detail/GuardedCall.h"

namespace engine {
namespace {

// Frame times are floats; this keeps six 1/60 s frames from falling just short of five 0.02 s steps.
constexpr double kStepTolerance = 1e-6;

}  // namespace

FrameLoop::FrameLoop() {
    // Tweens aimed at a destroyed object or its parts, and routines its behaviours run,
    // would otherwise reach into freed memory.
    scene_.AddDestroyListener([this](SceneObject& object) {
        tweens_.Kill(&object.transform());
        for (const auto& behaviour : object.behaviours()) {
            tweens_.Kill(behaviour.get());
            routines_.StopOwnedBy(behaviour.get());
        }
    });
}

FrameLoop::CallbackId FrameLoop::AddCallback(FramePhase phase, std::string name,
                                             std::function<void()> callback) {
    const CallbackId id = nextCallbackId_++;
    callbacks_[static_cast<std::size_t>(phase)].push_back({id, std::move(name), std::move(callback), false});
    return id;
}

void FrameLoop::RemoveCallback(CallbackId id) {
    for (auto& list : callbacks_) {
        for (Callback& callback : list) {
            if (callback.id == id) {
                callback.removed = true;
            }
        }
    }
}

void FrameLoop::RunCallbacks(FramePhase phase) {
    auto& list = callbacks_[static_cast<std::size_t>(phase)];
    // Callbacks added during the walk wait for the next run of this phase.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!list[i].removed) {
            GuardedCall(list[i].name.c_str(), list[i].function);
        }
    }
    std::erase_if(list, [](const Callback& callback) { return callback.removed; });
}

void FrameLoop::RunFrame(float dt) {
    time_.BeginFrame(dt);

    accumulator_ += time_.deltaTime();
    const double step = time_.fixedDeltaTime();
    lastFixedSteps_ = 0;
    while (accumulator_ + kStepTolerance >= step && lastFixedSteps_ < kMaxFixedStepsPerFrame) {
        time_.BeginFixedStep();
        scene_.RunFixedUpdate();
        RunCallbacks(FramePhase::FixedUpdate);
        time_.EndFixedStep();
        accumulator_ -= step;
        ++lastFixedSteps_;
    }
    accumulator_ = std::clamp(accumulator_, 0.0, step);

    scene_.RunUpdate();
    RunCallbacks(FramePhase::Update);
    routines_.Update();
    tweens_.Update();
    scene_.RunLateUpdate();
    RunCallbacks(FramePhase::LateUpdate);
    scene_.FlushDestroyed();
}

}  // namespace engine
