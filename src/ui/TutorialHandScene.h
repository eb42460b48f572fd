#pragma once

#include "ui/MainMenuControls.h"

class Contexts;
class FingerBehaviour;

namespace engine {
class Scene;
class TweenManager;
}  // namespace engine

// The tutorial hands: "Finger", a pointing hand high over the board (the board
// hand is its child "Hand"), and a hand pointing at the centre of each of the
// add-ball and the multiplier upgrade buttons of the main menu ("TutorialHand",
// the button's next sibling).
class TutorialHandScene {
  public:
    TutorialHandScene() = delete;

    // The hands start hidden; the behaviour makes the Finger entity at once. Both
    // buttons of menu must be there, laid out on the canvas.
    static FingerBehaviour& Build(engine::Scene& scene, Contexts& contexts, engine::TweenManager& tweens,
                                  const MainMenuControls& menu);
};
