#pragma once

#include <cstdint>

class IGameConfig;

// The quantities derived from the game configuration and the player's upgrade levels,
// in one place. Integer results saturate at the 32-bit limits instead of wrapping.
class GameFormulas {
  public:
    // Added to every pop's configured lifetime.
    static constexpr float PopLifetimeBonus = 0.4F;
    // The most balls a level ever spawns, whatever upgrade level is stored: the
    // configuration is refused when its top upgrade would ask for more.
    static constexpr std::int32_t MaxBallCount = 1000;

    GameFormulas() = delete;

    // C = BaseBallCount + BallCountPerLevel x level (a float).
    [[nodiscard]] static float BallCount(const IGameConfig& config, std::int32_t ballCountLevel);
    // Balls spawned for C: C rounded up, none when C <= 0, at most MaxBallCount.
    [[nodiscard]] static std::int32_t SpawnedBallCount(float ballCount);
    // The balls a level starts with at the top ball-count level: the most any level holds.
    [[nodiscard]] static std::int32_t TopBallCount(const IGameConfig& config);
    // The target shown to the player for C: C truncated, at most MaxBallCount.
    [[nodiscard]] static std::int32_t TargetBallCount(float ballCount);
    // m = BaseMultiplier + MultiplierPerLevel x level.
    [[nodiscard]] static float MultiplicationFactor(const IGameConfig& config, std::int32_t multiplierLevel);
    // 10 x m^mergeLevel in single precision, truncated toward zero.
    [[nodiscard]] static std::int32_t PopMultiplier(float factor, std::int32_t mergeLevel);
    // The multiplier of a pop made by a ball touching a pop of `touched`: m x touched, truncated.
    // It is also the coins earned.
    [[nodiscard]] static std::int32_t ChainMultiplier(float factor, std::int32_t touched);
    // Pop diameter s = BasePopSize + PopSizePerLevel x level.
    [[nodiscard]] static float PopSize(const IGameConfig& config, std::int32_t popSizeLevel);
    // Seconds: BasePopTime + PopTimePerLevel x level + PopLifetimeBonus.
    [[nodiscard]] static float PopLifetime(const IGameConfig& config, std::int32_t popTimeLevel);
    // base + step x level, the value an upgrade shows.
    [[nodiscard]] static float UpgradeValue(float base, float step, std::int32_t level);
    // An upgrade is at its top when level + 1 >= maxLevel.
    [[nodiscard]] static bool AtMaxLevel(std::int32_t level, std::int32_t maxLevel);
    // Truncates toward zero, clamping what does not fit the 32 bits (NaN reads as 0).
    [[nodiscard]] static std::int32_t Truncate(double value);
    // Adds coins without wrapping past the 32-bit limits.
    [[nodiscard]] static std::int32_t AddCoins(std::int32_t coins, std::int32_t earned);
    // One more of a count or a level, staying at the 32-bit limit once there.
    [[nodiscard]] static std::int32_t OneMore(std::int32_t value);
};
