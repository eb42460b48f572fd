#pragma once

#include <glm/vec3.hpp>

#include "engine/camera/CameraState.h"
#include "engine/camera/Lens.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class CameraBrain;
class Transform;

// A shot the CameraBrain may show: the higher priority wins. Its pose is its own
// transform's, unless it follows a target (target position + followOffset) or looks
// at one (turned to face it). Enabled CameraOffset extensions on its object shift
// the result. Follow and look-at targets must outlive their use here.
class VirtualCamera : public Behaviour {
  public:
    ~VirtualCamera() override;

    int priority() const { return priority_; }
    void priority(int value) { priority_ = value; }
    const Lens& lens() const { return lens_; }
    void lens(const Lens& value) { lens_ = value; }
    float fieldOfView() const { return lens_.fieldOfView; }
    void fieldOfView(float degrees) { lens_.fieldOfView = degrees; }
    float orthographicSize() const { return lens_.orthographicSize; }
    void orthographicSize(float half_height) { lens_.orthographicSize = half_height; }

    Transform* follow() const { return follow_; }
    void follow(Transform* target) { follow_ = target; }
    Transform* lookAt() const { return lookAt_; }
    void lookAt(Transform* target) { lookAt_ = target; }
    glm::vec3 followOffset() const { return followOffset_; }
    void followOffset(glm::vec3 value) { followOffset_ = value; }

    // The pose and lens this camera asks for now.
    CameraState State() const;

  private:
    friend class CameraBrain;

    CameraBrain* brain_ = nullptr;
    Transform* follow_ = nullptr;
    Transform* lookAt_ = nullptr;
    glm::vec3 followOffset_{0.0F};
    Lens lens_;
    int priority_ = 10;
};

}  // namespace engine
