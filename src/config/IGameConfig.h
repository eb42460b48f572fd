#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "config/CurveKey.h"
#include "config/Material.h"

// The game's tuning, read-only for the whole run. Colours are r, g, b, a in 0..1;
// layer masks are bit sets of `Layer`; sprites are image asset names.
class IGameConfig {
  public:
    virtual ~IGameConfig() = default;

    [[nodiscard]] virtual float CameraSpeed() const = 0;
    [[nodiscard]] virtual const glm::vec4& ActiveTextColor() const = 0;
    [[nodiscard]] virtual const glm::vec4& InactiveTextColor() const = 0;
    [[nodiscard]] virtual const glm::vec4& PositiveTextColor() const = 0;
    [[nodiscard]] virtual const glm::vec4& NegativeTextColor() const = 0;
    // One sprite per IncrementalButtonType.
    [[nodiscard]] virtual const std::vector<std::string>& IncrementalButtonSprites() const = 0;

    [[nodiscard]] virtual std::uint32_t WallLayerMask() const = 0;
    [[nodiscard]] virtual std::uint32_t PopLayerMask() const = 0;
    [[nodiscard]] virtual std::uint32_t BallLayerMask() const = 0;
    [[nodiscard]] virtual std::uint32_t GroundLayerMask() const = 0;
    [[nodiscard]] virtual std::uint32_t PopCarryLayerMask() const = 0;
    [[nodiscard]] virtual std::uint32_t ObstacleLayerMask() const = 0;
    [[nodiscard]] virtual std::uint32_t BandLayerMask() const = 0;
    [[nodiscard]] virtual std::uint32_t MergeSlotMask() const = 0;
    [[nodiscard]] virtual std::uint32_t MergeGroundMask() const = 0;

    // World units per second, and the ball's diameter.
    [[nodiscard]] virtual float BallSpeed() const = 0;
    [[nodiscard]] virtual float BallSize() const = 0;
    [[nodiscard]] virtual float BaseBallCount() const = 0;
    [[nodiscard]] virtual float BallCountPerLevel() const = 0;
    [[nodiscard]] virtual std::int32_t BallCountMaxLevel() const = 0;
    [[nodiscard]] virtual float BaseMultiplier() const = 0;
    [[nodiscard]] virtual float MultiplierPerLevel() const = 0;
    [[nodiscard]] virtual std::int32_t MultiplierMaxLevel() const = 0;
    // Pop diameter in world units.
    [[nodiscard]] virtual float BasePopSize() const = 0;
    [[nodiscard]] virtual float PopSizePerLevel() const = 0;
    [[nodiscard]] virtual std::int32_t PopSizeMaxLevel() const = 0;
    // Pop lifetime in seconds.
    [[nodiscard]] virtual float BasePopTime() const = 0;
    [[nodiscard]] virtual float PopTimePerLevel() const = 0;
    [[nodiscard]] virtual std::int32_t PopTimeMaxLevel() const = 0;

    // Never empty.
    [[nodiscard]] virtual const std::vector<std::int32_t>& NextLevelPrices() const = 0;
    // Weight of a hit obstacle face over normalised time 0..1; keys in ascending time.
    [[nodiscard]] virtual const std::vector<CurveKey>& BlendKeyEase() const = 0;
    [[nodiscard]] virtual float BlendDuration() const = 0;
    // At least six entries each, one per colour index.
    [[nodiscard]] virtual const std::vector<Material>& BallMaterials() const = 0;
    [[nodiscard]] virtual const std::vector<Material>& PopMaterials() const = 0;
    [[nodiscard]] virtual const std::vector<glm::vec4>& TrailMaterials() const = 0;

    // The privacy-policy page the settings panel opens: an http or https address.
    [[nodiscard]] virtual const std::string& PrivacyPolicyUrl() const = 0;

    // Price of the next level for a zero-based level number; numbers outside the price
    // list take its first or last entry.
    [[nodiscard]] virtual std::int32_t GetNextLevelPrice(std::int32_t level) const = 0;
};
