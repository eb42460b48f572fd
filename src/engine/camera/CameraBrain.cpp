/*
 * Once per LateUpdate, decides which registered VirtualCamera the Camera on the same object shows.
 * UpdateCamera picks the live one, samples its State, mixes that with blendFrom_ while a blend
 * runs, and applies output_. The brain and its cameras point at each other, so Register,
 * Unregister and the destructor update both sides.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/detail/Easing.h"

namespace engine {

CameraBrain::~CameraBrain() {
    for (VirtualCamera* camera : cameras_) {
        camera->brain_ = nullptr;
    }
}

// Registering again with the same brain moves the camera to the end of the list, so it then wins
// ties.
void CameraBrain::Register(VirtualCamera& camera) {
    if (camera.brain_ != nullptr) {
        camera.brain_->Unregister(camera);
    }
    camera.brain_ = this;
    cameras_.push_back(&camera);
}

void CameraBrain::Unregister(VirtualCamera& camera) {
    std::erase(cameras_, &camera);
    camera.brain_ = nullptr;
    // With active_ cleared, the next camera picked cuts in instead of blending.
    if (active_ == &camera) {
        active_ = nullptr;
    }
}

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras_) {
        if (camera->isActiveAndEnabled() && (best == nullptr || camera->priority() >= best->priority())) {
            best = camera;
        }
    }
    return best;
}

void CameraBrain::LateUpdate() {
    UpdateCamera(time().deltaTime());
}

void CameraBrain::UpdateCamera(float dt) {
    VirtualCamera* live = PickLive();
    if (live == nullptr) {
        active_ = nullptr;
        blending_ = false;
        return;
    }
    if (live != active_) {
        // The first camera cuts in; later changes blend from what is on screen now.
        blending_ = active_ != nullptr && blendDuration_ > 0.0F;
        blendFrom_ = output_;
        blendElapsed_ = 0.0F;
        active_ = live;
    } else if (blending_) {
        blendElapsed_ += dt;
    }
    const CameraState target = live->State();
    // Tested before the division below, so a blendDuration_ set to 0 during a blend ends it
    // instead of dividing by zero.
    if (blending_ && blendElapsed_ >= blendDuration_) {
        blending_ = false;
    }
    output_ = blending_ ? CameraState::Blend(blendFrom_, target,
                                             Easing::Evaluate(blendEase_, blendElapsed_ / blendDuration_))
                        : target;
    if (Camera* camera = sceneObject().GetBehaviour<Camera>()) {
        camera->Apply(output_);
    }
}

}  // namespace engine
