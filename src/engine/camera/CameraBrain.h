#pragma once

#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"

namespace engine {

class Camera;
class VirtualCamera;

// Drives the live Camera on its object from the registered virtual cameras: it shows
// the live one of highest priority (on a tie, the one registered last) and, when that
// changes, blends from what was on screen to the new one. Runs in LateUpdate.
class CameraBrain : public Behaviour {
  public:
    ~CameraBrain() override;

    // The camera unregisters itself when destroyed.
    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);

    Ease blendEase() const { return blendEase_; }
    void blendEase(Ease value) { blendEase_ = value; }
    // Seconds; 0 cuts.
    float blendDuration() const { return blendDuration_; }
    void blendDuration(float seconds) { blendDuration_ = seconds; }

    // The camera shown (or blended to), nullptr when none is live.
    VirtualCamera* activeCamera() const { return active_; }
    bool isBlending() const { return blending_; }
    const CameraState& output() const { return output_; }

    void LateUpdate() override;
    // Picks the camera, advances the blend by dt seconds and poses the Camera.
    void UpdateCamera(float dt);

  private:
    VirtualCamera* PickLive() const;

    std::vector<VirtualCamera*> cameras_;
    VirtualCamera* active_ = nullptr;
    CameraState output_;
    CameraState blendFrom_;
    float blendElapsed_ = 0.0F;
    float blendDuration_ = 1.0F;
    Ease blendEase_ = Ease::InOutSine;
    bool blending_ = false;
};

}  // namespace engine
