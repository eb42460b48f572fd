/*
 * Checks the arithmetic behind multipliers, coin sums, ball counts and upgrades by comparing plain
 * return values, without an engine or stored state. Formulas that depend on tuning values get a
 * config from ConfigWith, where a test picks the ball numbers and the rest stay fixed. The
 * expected numbers pin down rounding direction and range limits as much as the formulas
 * themselves.
 */
#include "config/GameFormulas.h"

#include <limits>

#include <gtest/gtest.h>

#include "config/ScriptableGameConfig.h"

namespace {

// The upgrade test's expected values are worked out from the fixed numbers below, so changing one
// here breaks that test.
ScriptableGameConfig ConfigWith(float base_balls, float balls_per_level) {
    GameConfigData data;
    data.nextLevelPrices = {100};
    data.baseBallCount = base_balls;
    data.ballCountPerLevel = balls_per_level;
    data.baseMultiplier = 1.2F;
    data.multiplierPerLevel = 0.1F;
    data.basePopSize = 0.6F;
    data.popSizePerLevel = 0.08F;
    data.basePopTime = 1.6F;
    data.popTimePerLevel = 0.3F;
    return ScriptableGameConfig(std::move(data));
}

TEST(GameFormulas, PopMultiplierOfMergeLevelsIsComputedInSinglePrecisionAndTruncated) {
    EXPECT_EQ(GameFormulas::PopMultiplier(1.5F, 0), 10);
    EXPECT_EQ(GameFormulas::PopMultiplier(1.5F, 1), 15);
    // 1.5 squared times 10 is 22.5, and the fraction is dropped.
    EXPECT_EQ(GameFormulas::PopMultiplier(1.5F, 2), 22);
    EXPECT_EQ(GameFormulas::PopMultiplier(1.2F, 3), 17);
}

TEST(GameFormulas, ChainMultiplierTruncatesEachLink) {
    EXPECT_EQ(GameFormulas::ChainMultiplier(1.2F, 10), 12);
    EXPECT_EQ(GameFormulas::ChainMultiplier(1.2F, 12), 14);
    EXPECT_EQ(GameFormulas::ChainMultiplier(1.2F, 0), 0);
}

TEST(GameFormulas, ProductsPastTheIntegerRangeSaturate) {
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(GameFormulas::PopMultiplier(10.0F, 12), max);
    // Doubling max - 5 leaves the 32-bit range, so the result is held at max.
    EXPECT_EQ(GameFormulas::ChainMultiplier(2.0F, max - 5), max);
    EXPECT_EQ(GameFormulas::AddCoins(max - 10, 100), max);
    EXPECT_EQ(GameFormulas::AddCoins(40, 2), 42);
}

TEST(GameFormulas, BallsSpawnedRoundUpWhileTheShownTargetTruncates) {
    // 20 + 2.5 * 1 gives 22.5 balls: 23 are spawned and 22 shown. A count of -1 spawns none, yet
    // its target stays -1.
    const struct {
        float base;
        float per_level;
        std::int32_t level;
        std::int32_t spawned;
        std::int32_t target;
    } cases[] = {
        {10.5F, 0.0F, 0, 11, 10}, {20.0F, 2.5F, 1, 23, 22}, {0.0F, 3.0F, 0, 0, 0},
        {-2.0F, 1.0F, 1, 0, -1},  {12.0F, 3.0F, 2, 18, 18},
    };
    for (const auto& c : cases) {
        const auto config = ConfigWith(c.base, c.per_level);
        const float count = GameFormulas::BallCount(config, c.level);
        EXPECT_EQ(GameFormulas::SpawnedBallCount(count), c.spawned) << c.base << " + " << c.per_level;
        EXPECT_EQ(GameFormulas::TargetBallCount(count), c.target) << c.base << " + " << c.per_level;
    }
}

TEST(GameFormulas, UpgradedQuantitiesGrowByTheirStepAndLifetimeCarriesTheBonus) {
    const auto config = ConfigWith(20.0F, 4.0F);
    EXPECT_FLOAT_EQ(GameFormulas::MultiplicationFactor(config, 3), 1.5F);
    EXPECT_FLOAT_EQ(GameFormulas::PopSize(config, 2), 0.76F);
    // The base of 1.6 plus a bonus of 0.4; two levels add 2 * 0.3 and give 2.6.
    EXPECT_FLOAT_EQ(GameFormulas::PopLifetime(config, 0), 2.0F);
    EXPECT_FLOAT_EQ(GameFormulas::PopLifetime(config, 2), 2.6F);
}

TEST(GameFormulas, AnUpgradeIsAtItsTopOneBelowItsMaximumLevel) {
    EXPECT_FALSE(GameFormulas::AtMaxLevel(8, 10));
    EXPECT_TRUE(GameFormulas::AtMaxLevel(9, 10));
    EXPECT_TRUE(GameFormulas::AtMaxLevel(12, 10));
    // Computing level + 1 would overflow for this level.
    EXPECT_TRUE(GameFormulas::AtMaxLevel(std::numeric_limits<std::int32_t>::max(), 10));
}

}  // namespace
