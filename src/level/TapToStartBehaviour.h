#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class TweenManager;
}

// Breathes the tap-to-start prompt: from its scale to 1.2 times and back, every
// 0.4 s each way, with an in-out sine, for as long as the object lives.
class TapToStartBehaviour final : public engine::Behaviour {
  public:
    static constexpr float PulseScale = 1.2F;
    static constexpr float PulseSeconds = 0.4F;

    // The pulse plays on tweens.
    explicit TapToStartBehaviour(engine::TweenManager& tweens) : tweens_(tweens) {}

    void OnStart() override;

  private:
    engine::TweenManager& tweens_;
};
