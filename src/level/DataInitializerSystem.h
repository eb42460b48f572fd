#pragma once

#include "ecs/framework/Systems.h"

class Contexts;

namespace engine {
class Screen;
}  // namespace engine

// Seeds the Data context from the stored progress and the screen when the
// pipelines initialise, and opens the game straight into play.
class DataInitializerSystem final : public ecs::IInitializeSystem {
  public:
    // Coins granted for a completed level.
    static constexpr int Earning = 75;
    // Density assumed when the platform cannot tell.
    static constexpr float FallbackDpi = 200.0F;
    // Screen sizes are kept in units of a screen this many units high.
    static constexpr float ReferenceHeight = 1920.0F;

    DataInitializerSystem(Contexts& contexts, const engine::Screen& screen);

    // Sets EarningEntity, Currency, LevelNumber, Dpi, GameMode, CollectedBallCount,
    // PopCount, GreenMergeSlotIndex and ScreenSize, then the stage GameStage.
    void Initialize() override;

  private:
    Contexts& _contexts;
    const engine::Screen& screen_;
};
