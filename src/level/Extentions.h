#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/services/HapticPreset.h"

class Contexts;
class GameEntity;

namespace engine {
class Random;
class Transform;
class TweenManager;
}  // namespace engine

// Helpers shared by the game's systems and behaviours.
class Extentions {
  public:
    Extentions() = delete;

    // Clears the per-level progress of the contexts and the store: coins to 0,
    // the four upgrades and the bought-ball count to 0, and the merge slots to a fresh
    // start (slots 0 and 2 unlocked-empty if they held a pop, else locked; slot 1 a
    // level-0 pop; slot 3 a pop of the level just left, at most 6; slots 4 to 7 empty).
    // Call it before the level number is advanced.
    static void ResetLevelData(Contexts& contexts);

    // Plain digits below 1000 (negatives included); otherwise thousands, millions or
    // billions with at most two decimals (no trailing zeros) and "K", "M" or "B".
    [[nodiscard]] static std::string NumberToString(std::int32_t x);
    // Room for a short label of coins, such as "You earned $1.25M".
    using Label = std::array<char, 40>;
    // Writes the caption, " $" and the coins in the short format into label, without
    // allocating; answers the text written.
    static std::string_view CoinsLabel(Label& label, std::string_view caption, std::int32_t coins);

    // Each component uniform between its bounds, both included, drawn x, y, z from
    // random; an empty range (max <= min) gives min without a draw.
    [[nodiscard]] static glm::vec3 RandomVector3(engine::Random& random, float minX, float maxX, float minY,
                                                 float maxY, float minZ, float maxZ);

    // A sound that plays for 1.5 s at `position`; nothing (nullptr) while sound is off.
    static GameEntity* CreateSoundEntity(Contexts& contexts, const glm::vec3& position,
                                         std::string_view name);
    // A particle effect at `position`, unrotated, white and without colour change.
    static GameEntity& CreateParticleEntity(Contexts& contexts, const glm::vec3& position,
                                            std::string_view name);
    // Asks for one haptic pattern; the haptic systems decide whether it plays.
    static void RequestHaptic(Contexts& contexts, engine::HapticPreset preset);
    // Whether any tween of tweens is live on this transform.
    [[nodiscard]] static bool IsTweening(const engine::TweenManager& tweens,
                                         const engine::Transform& transform);

    static GameEntity& CreateGameEntity(Contexts& contexts, const glm::vec3& position,
                                        const glm::vec3& rotation, const glm::vec3& scale);
    static GameEntity& ReplacePRS(GameEntity& entity, const glm::vec3& position, const glm::vec3& rotation,
                                  const glm::vec3& scale);
};
