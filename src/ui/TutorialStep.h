#pragma once

#include <cstdint>

#include "generated/GameContext.h"

// The tutorial steps, the index of the Game context's Finger: while one of 0 or more
// shows, the controls outside it are blocked.
class TutorialStep {
  public:
    static constexpr std::int32_t None = -1;
    static constexpr std::int32_t AddBall = 1;
    static constexpr std::int32_t Merge = 2;
    static constexpr std::int32_t Upgrade = 3;
    static constexpr std::int32_t SlotPurchase = 4;

    TutorialStep() = delete;

    // The step showing now; None before the hand has made its entity.
    [[nodiscard]] static std::int32_t Current(GameContext& game) {
        return game.hasFinger() ? game.finger().Index : None;
    }
    // What the step showing lets work: the controls it blocks also look blocked.
    [[nodiscard]] static bool AllowsPlay(GameContext& game) { return Current(game) < 0; }
    [[nodiscard]] static bool AllowsAddBall(GameContext& game) {
        const std::int32_t step = Current(game);
        return step < 0 || step == AddBall;
    }
    // Only the multiplier (upgrade type 0) in the upgrade step.
    [[nodiscard]] static bool AllowsUpgrade(GameContext& game, int type) {
        const std::int32_t step = Current(game);
        return step < 0 || (step == Upgrade && type == 0);
    }
};
