#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "generated/DataComponents.h"

class Contexts;
class SlotsBehaviour;

namespace engine {
class Analytics;
class Button;
class Text;
}  // namespace engine

// The shop of the main menu: buying a level-0 pop into the lowest empty slot, at a
// price that grows with every pop bought this level, and buying the next level with
// the whole balance. It keeps the three buttons and two prices up to date with the
// coins, and each time the menu is shown it reports it and picks the tutorial step.
class MainMenuBehaviour final : public engine::Behaviour, public IAnyCurrencyListener {
  public:
    struct Parts {
        engine::Button* AddBallButton = nullptr;
        engine::Text* BallPrice = nullptr;
        SlotsBehaviour* Slots = nullptr;
        engine::Button* PlayButton = nullptr;
        engine::Button* NextLevelButton = nullptr;
        engine::Text* NextLevelPriceText = nullptr;
    };
    // The add-ball price: AddBallBase + AddBallIncrease x n + AddBallRatio x n(n + 1)/2
    // for n pops bought so far.
    struct Pricing {
        std::int32_t AddBallBase = 100;
        float AddBallIncrease = 150.0F;
        float AddBallRatio = 200.0F;
    };

    MainMenuBehaviour(Contexts& contexts, engine::Analytics& analytics, Parts parts, Pricing pricing);

    // The price of the next pop; saturates instead of wrapping.
    [[nodiscard]] std::int32_t AddBallPrice() const;

    // Bound to the add-ball button.
    void AddBall();
    // Bound to the next-level button: spends the whole balance and starts the next level;
    // nothing while a tutorial step shows.
    void PurchaseNextLevel();
    // Refreshes the add-ball, play and next-level buttons and the two prices.
    void UpdateAddBall();
    // Shows or hides the add-ball button (hidden while a slot pop is dragged).
    void ChangeAddBallStatus(bool active);

    // Listens to the coins, offers itself to the pointer rules through the UI context
    // and binds the two purchase buttons.
    void OnCreate() override;
    // Reports the menu, refreshes it and starts the tutorial step the player is due.
    void OnEnable() override;
    void OnAnyCurrency(DataEntity& entity, std::int32_t count) override;

  private:
    void ChooseTutorialStep();
    [[nodiscard]] std::int32_t Coins();
    [[nodiscard]] std::int32_t NextLevelPrice();

    Contexts& _contexts;
    engine::Analytics& analytics_;
    Parts parts_;
    Pricing pricing_;
};
