/*
 * Derives game quantities from upgrade levels: an upgrade formula goes through UpgradeValue as a
 * float, and whatever becomes a whole number goes through Truncate, so rounding and saturation are
 * decided in one place. Nothing is stored between calls.
 */
#include "config/GameFormulas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/IGameConfig.h"

namespace {

constexpr auto IntMax = std::numeric_limits<std::int32_t>::max();
constexpr auto IntMin = std::numeric_limits<std::int32_t>::min();

}  // namespace

std::int32_t GameFormulas::Truncate(double value) {
    // NaN fails both comparisons below, and casting it to an integer is undefined, so it must be
    // caught first.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(IntMax)) {
        return IntMax;
    }
    if (value <= static_cast<double>(IntMin)) {
        return IntMin;
    }
    return static_cast<std::int32_t>(value);
}

float GameFormulas::BallCount(const IGameConfig& config, std::int32_t ballCountLevel) {
    return UpgradeValue(config.BaseBallCount(), config.BallCountPerLevel(), ballCountLevel);
}

// Rounds up where TargetBallCount truncates: for 2.1 three balls spawn and the target reads 2.
std::int32_t GameFormulas::SpawnedBallCount(float ballCount) {
    return ballCount <= 0.0F
               ? 0
               : std::min(MaxBallCount, Truncate(std::ceil(static_cast<double>(ballCount))));
}

std::int32_t GameFormulas::TargetBallCount(float ballCount) {
    return std::min(MaxBallCount, Truncate(static_cast<double>(ballCount)));
}

float GameFormulas::MultiplicationFactor(const IGameConfig& config, std::int32_t multiplierLevel) {
    return UpgradeValue(config.BaseMultiplier(), config.MultiplierPerLevel(), multiplierLevel);
}

std::int32_t GameFormulas::PopMultiplier(float factor, std::int32_t mergeLevel) {
    // Single precision as the shown values are computed, so 1.5^2 x 10 gives 22.
    const float power = std::pow(factor, static_cast<float>(mergeLevel));
    return Truncate(static_cast<double>(10.0F * power));
}

std::int32_t GameFormulas::ChainMultiplier(float factor, std::int32_t touched) {
    return Truncate(static_cast<double>(factor * static_cast<float>(touched)));
}

float GameFormulas::PopSize(const IGameConfig& config, std::int32_t popSizeLevel) {
    return UpgradeValue(config.BasePopSize(), config.PopSizePerLevel(), popSizeLevel);
}

float GameFormulas::PopLifetime(const IGameConfig& config, std::int32_t popTimeLevel) {
    return UpgradeValue(config.BasePopTime(), config.PopTimePerLevel(), popTimeLevel) + PopLifetimeBonus;
}

float GameFormulas::UpgradeValue(float base, float step, std::int32_t level) {
    return base + step * static_cast<float>(level);
}

// Levels count from zero, so with maxLevel 5 the top is level 4. Widening to 64 bits keeps level +
// 1 from overflowing.
bool GameFormulas::AtMaxLevel(std::int32_t level, std::int32_t maxLevel) {
    return static_cast<std::int64_t>(level) + 1 >= maxLevel;
}

std::int32_t GameFormulas::AddCoins(std::int32_t coins, std::int32_t earned) {
    // A double holds every sum of two 32-bit integers exactly, so only the clamp can change the
    // result.
    return Truncate(static_cast<double>(coins) + static_cast<double>(earned));
}

std::int32_t GameFormulas::OneMore(std::int32_t value) {
    return value == IntMax ? IntMax : value + 1;
}

std::int32_t GameFormulas::TopBallCount(const IGameConfig& config) {
    // The top level is one below the configured maximum; a maximum of 0 falls back to level 0, the
    // base count.
    return SpawnedBallCount(BallCount(config, std::max(config.BallCountMaxLevel() - 1, 0)));
}
