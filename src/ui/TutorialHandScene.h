#pragma once

#include "ui/MainMenuControls.h"

class Contexts;
class FingerBehaviour;

namespace engine {
class Camera;
class Scene;
class SceneObject;
class TweenManager;
}  // namespace engine

// The tutorial hands, three of one flat pointing hand in the layer "TutorialHands"
// on the canvas, drawn over everything built before it: "BoardHand" points at the
// board point of "Finger", a scene object that the board steps move over the board
// (the camera's view of it places the hand); "AddBallHand" and "UpgradeHand" point at
// the centres of the add-ball and the multiplier upgrade buttons of the main menu.
class TutorialHandScene {
  public:
    TutorialHandScene() = delete;

    // The hands start hidden; the behaviour makes the Finger entity at once. Both
    // buttons of menu must be there, laid out on canvas.
    static FingerBehaviour& Build(engine::Scene& scene, engine::SceneObject& canvas, Contexts& contexts,
                                  engine::TweenManager& tweens, const engine::Camera& camera,
                                  const MainMenuControls& menu);
};
