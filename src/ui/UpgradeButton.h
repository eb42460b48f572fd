#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "generated/DataComponents.h"

class Contexts;
class IGameConfig;

namespace engine {
class Button;
class SceneObject;
class Text;
class TweenManager;
}  // namespace engine

// One of the four upgrades of the main menu: the multiplication factor (0), the ball
// count (1), the pop size (2) and the pop lifetime (3). It shows its price, its level
// out of the maximum and its value with the step the next level adds, and buys the
// next level with coins until the top level.
class UpgradeButton final : public engine::Behaviour, public IAnyCurrencyListener {
  public:
    static constexpr int kMultiplier = 0;
    static constexpr int kBallCount = 1;
    static constexpr int kPopSize = 2;
    static constexpr int kPopTime = 3;

    // buttons: 0 the buy face, which carries the clickable button; 1 the face at the top level.
    struct Parts {
        engine::Text* PriceText = nullptr;
        engine::Text* ValueText = nullptr;
        engine::Text* LevelText = nullptr;
        std::array<engine::SceneObject*, 2> buttons{};
    };
    // The price by level; levels past the end pay the last entry.
    static std::vector<std::int32_t> DefaultPrices();
    // A stored level above an upgrade's top, which only an edited store holds, is brought
    // down to the top before anything plays with it.
    static void HoldStoredLevelsAtTheirTops(const IGameConfig& config);

    // Any type other than 0, 1 or 2 reads as the pop lifetime. prices is not empty.
    UpgradeButton(Contexts& contexts, engine::TweenManager& tweens, int type, Parts parts,
                  std::vector<std::int32_t> prices = DefaultPrices());

    [[nodiscard]] int Type() const { return type_; }
    [[nodiscard]] std::int32_t Level() const;
    [[nodiscard]] std::int32_t Price() const;
    [[nodiscard]] std::int32_t MaxLevel() const;
    [[nodiscard]] float Increment() const;
    // Level + 1 reached MaxLevel: MaxLevel - 1 is the highest level there is.
    [[nodiscard]] bool AtMaxLevel() const;

    void UpdateButton();
    // Bound to the buy face's button.
    void Purchase();

    // Listens to the coins and binds the buy button.
    void OnCreate() override;
    void OnEnable() override;
    void OnAnyCurrency(DataEntity& entity, std::int32_t count) override;

  private:
    // Where an upgrade type keeps its level and finds its value, step and top.
    struct UpgradeKind {
        std::int32_t (*level)();
        void (*setLevel)(std::int32_t);
        float (IGameConfig::*base)() const;
        float (IGameConfig::*step)() const;
        std::int32_t (IGameConfig::*maxLevel)() const;
    };

    static const std::array<UpgradeKind, 4>& Kinds();
    [[nodiscard]] const UpgradeKind& Kind() const;
    [[nodiscard]] const IGameConfig& Config() const;
    void RefreshSlotPopMultipliers();
    void Pulse();

    Contexts& _contexts;
    engine::TweenManager& tweens_;
    int type_;
    Parts parts_;
    std::vector<std::int32_t> Prices;
    engine::Button* buyButton_ = nullptr;
};
