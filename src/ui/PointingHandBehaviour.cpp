/*
 * Each constructor sets the pointers for one kind of target and leaves the other kind null;
 * LateUpdate branches on that and moves the hand onto a control's centre or a projected board
 * point.
 */
#include "ui/PointingHandBehaviour.h"

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

PointingHandBehaviour::PointingHandBehaviour(const engine::Camera& camera,
                                             const engine::Transform& boardTarget)
    : camera_(&camera), boardTarget_(&boardTarget) {}

PointingHandBehaviour::PointingHandBehaviour(const engine::RectTransform& control) : control_(&control) {}

void PointingHandBehaviour::LateUpdate() {
    auto& hand = *sceneObject().GetBehaviour<engine::RectTransform>();
    glm::vec2 target{0.0F};
    if (control_ != nullptr) {
        target = control_->canvasRect().center();
    } else {
        const glm::vec3 screen = camera_->WorldToScreenPoint(boardTarget_->position());
        target = hand.canvas()->ScreenToCanvas(glm::vec2(screen));
    }
    // The position counts from the parent's minimum corner: a target of (500, 300) in a parent
    // starting at (100, 50) gives (400, 250).
    hand.anchoredPosition(target - hand.parentRect()->canvasRect().min);
}
