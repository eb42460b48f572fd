#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "generated/GameComponents.h"
#include "presentation/IView.h"

class Contexts;

namespace engine {
class Transform;
class TweenManager;
}  // namespace engine

// The tutorial hand, the view of the Game context's Finger: a hand pointing at the
// board that drags (the tray pop onto the board; a pop onto its partner's pad) or
// taps (the locked pad of slot 0), and two hands that pulse over the add-ball and the
// multiplier upgrade buttons. All three are drawn on the canvas; the behaviour's own
// object is the board point the board hand shows, moved over the board. Each
// animation repeats until the next change of the step stops it.
class FingerBehaviour final : public engine::Behaviour, public IView, public IFingerListener {
  public:
    struct Parts {
        // Kept pointing at the behaviour's own object; pressed by scaling it.
        engine::Transform* fingerTransform = nullptr;
        engine::Transform* uIFingerTransform = nullptr;
        engine::Transform* upgradeFingerTransform = nullptr;
    };

    FingerBehaviour(Contexts& contexts, engine::TweenManager& tweens, Parts parts);

    // Makes the Finger entity, at step -1, and links to it.
    void OnCreate() override;
    void OnDestroy() override;
    // Listens to the step of its entity and shows the board hand for steps 0 and up.
    void Link(GameEntity& entity) override;
    [[nodiscard]] engine::Transform& GetTransform() override { return transform(); }
    void OnFinger(GameEntity& entity, std::int32_t index) override;

    void AnimateFirstTutorial();
    void AnimateMergeTutorial();
    void AnimateSlotPurchaseTutorial();

  private:
    // Rest pose at the start, a press, then a drag to the end; and again.
    void AnimateDrag(glm::vec3 from, glm::vec3 to, void (FingerBehaviour::*again)());
    void Rest(glm::vec3 at);
    void Pulse(engine::Transform& hand);

    Contexts& _contexts;
    engine::TweenManager& tweens_;
    GameEntity* _linkedEntity = nullptr;
    engine::Transform& fingerTransform;
    engine::Transform& uIFingerTransform;
    engine::Transform& upgradeFingerTransform;
};
