#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

// Keeps a tutorial hand on the canvas pointing at its target, every frame after the
// camera has moved: its element's pivot (the fingertip) goes to where the camera
// shows a scene object on the board, or to the centre of a control. So the hand
// follows the camera, the window's size and the layout wherever it is drawn.
class PointingHandBehaviour final : public engine::Behaviour {
  public:
    // The hand's element lies in a layer that fills the canvas.
    PointingHandBehaviour(const engine::Camera& camera, const engine::Transform& boardTarget);
    explicit PointingHandBehaviour(const engine::RectTransform& control);

    // A hand shown during a frame takes part in late updates only from the next one.
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;

  private:
    const engine::Camera* camera_ = nullptr;
    const engine::Transform* boardTarget_ = nullptr;
    const engine::RectTransform* control_ = nullptr;
};
