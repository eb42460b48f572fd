#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "level/Extentions.h"
#include "ui/MoneyImageSetup.h"

class Contexts;

namespace engine {
class Random;
class RectTransform;
class Text;
class TweenManager;
}  // namespace engine

// The level-complete panel: shows the level's earning and, on the claim, sends the
// coin icons flying to the coin counter. The first icon to arrive pays the earning
// once and returns to the main menu; a second claim in the same opening does nothing.
class LevelCompletedPanelBehaviour final : public engine::Behaviour {
  public:
    struct Parts {
        engine::Text* coinText = nullptr;
        // What the winning attempt's pops paid, beside the earning.
        engine::Text* attemptCoinsText = nullptr;
        // Hidden until they fly; the first one pays.
        std::vector<engine::RectTransform*> moneyImages;
        MoneyImageSetup MoneyIconSetup;
    };

    LevelCompletedPanelBehaviour(Contexts& contexts, engine::TweenManager& tweens, engine::Random& random,
                                 Parts parts);

    // Bound to the claim control.
    void Claim();
    // Back to the main menu.
    void Continue();

    void OnEnable() override;
    // Re-arms the claim for the next opening.
    void OnDisable() override;

  private:
    void Fly(engine::RectTransform& icon, bool first, glm::vec2 start);
    void Pay();

    Contexts& _contexts;
    engine::TweenManager& tweens_;
    engine::Random& random_;
    engine::Text* _coinText;
    engine::Text* attemptCoinsText_;
    Extentions::Label shown_{};
    std::vector<engine::RectTransform*> _moneyImages;
    MoneyImageSetup MoneyIconSetup;
    bool _continueClicked = false;
};
