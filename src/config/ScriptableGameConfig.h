/*
 * Answers the configuration interface straight from one GameConfigData, which the constructor
 * takes over and no method here alters. Numbers and masks are returned by value; colours, strings
 * and lists are returned as references into that data, so they last no longer than this object. To
 * vary a configuration, copy data(), change the copy and construct a new object from it, which
 * runs the price list check again.
 */
#pragma once

#include "config/GameConfigData.h"
#include "config/IGameConfig.h"

// The game configuration over its fields.
class ScriptableGameConfig final : public IGameConfig {
  public:
    // `data` must hold a non-empty price list (GetNextLevelPrice relies on it).
    explicit ScriptableGameConfig(GameConfigData data);

    // The fields as loaded, for a copy that differs in a few of them.
    [[nodiscard]] const GameConfigData& data() const { return data_; }

    [[nodiscard]] float CameraSpeed() const override { return data_.cameraSpeed; }
    // Refers to the stored colour; copy it if it must outlive the configuration.
    [[nodiscard]] const glm::vec4& ActiveTextColor() const override { return data_.activeTextColor; }
    [[nodiscard]] const glm::vec4& InactiveTextColor() const override { return data_.inactiveTextColor; }
    [[nodiscard]] const glm::vec4& PositiveTextColor() const override { return data_.positiveTextColor; }
    [[nodiscard]] const glm::vec4& NegativeTextColor() const override { return data_.negativeTextColor; }
    [[nodiscard]] const std::vector<std::string>& IncrementalButtonSprites() const override {
        return data_.incrementalButtonSprites;
    }

    // The masks are sets of Layer bits as Layers::Mask makes them, so one mask can cover several
    // layers: Wall and Obstacle together are 2 | 4 = 6. Test a layer with a bitwise and, not by
    // equality.
    [[nodiscard]] std::uint32_t WallLayerMask() const override { return data_.wallLayerMask; }
    [[nodiscard]] std::uint32_t PopLayerMask() const override { return data_.popLayerMask; }
    [[nodiscard]] std::uint32_t BallLayerMask() const override { return data_.ballLayerMask; }
    [[nodiscard]] std::uint32_t GroundLayerMask() const override { return data_.groundLayerMask; }
    [[nodiscard]] std::uint32_t PopCarryLayerMask() const override { return data_.popCarryLayerMask; }
    [[nodiscard]] std::uint32_t ObstacleLayerMask() const override { return data_.obstacleLayerMask; }
    [[nodiscard]] std::uint32_t BandLayerMask() const override { return data_.bandLayerMask; }
    [[nodiscard]] std::uint32_t MergeSlotMask() const override { return data_.mergeSlotMask; }
    [[nodiscard]] std::uint32_t MergeGroundMask() const override { return data_.mergeGroundMask; }

    [[nodiscard]] float BallSpeed() const override { return data_.ballSpeed; }
    [[nodiscard]] float BallSize() const override { return data_.ballSize; }
    // The base and the step per level are floats although they describe a count, and no rounding
    // happens here.
    [[nodiscard]] float BaseBallCount() const override { return data_.baseBallCount; }
    [[nodiscard]] float BallCountPerLevel() const override { return data_.ballCountPerLevel; }
    // The maximum levels are handed out as plain values; nothing in this class limits a level to
    // them.
    [[nodiscard]] std::int32_t BallCountMaxLevel() const override { return data_.ballCountMaxLevel; }
    [[nodiscard]] float BaseMultiplier() const override { return data_.baseMultiplier; }
    [[nodiscard]] float MultiplierPerLevel() const override { return data_.multiplierPerLevel; }
    [[nodiscard]] std::int32_t MultiplierMaxLevel() const override { return data_.multiplierMaxLevel; }
    [[nodiscard]] float BasePopSize() const override { return data_.basePopSize; }
    [[nodiscard]] float PopSizePerLevel() const override { return data_.popSizePerLevel; }
    [[nodiscard]] std::int32_t PopSizeMaxLevel() const override { return data_.popSizeMaxLevel; }
    [[nodiscard]] float BasePopTime() const override { return data_.basePopTime; }
    [[nodiscard]] float PopTimePerLevel() const override { return data_.popTimePerLevel; }
    [[nodiscard]] std::int32_t PopTimeMaxLevel() const override { return data_.popTimeMaxLevel; }

    // The whole list, never empty. Index it directly only with a checked level; GetNextLevelPrice
    // clamps instead.
    [[nodiscard]] const std::vector<std::int32_t>& NextLevelPrices() const override {
        return data_.nextLevelPrices;
    }
    // Evaluation relies on strictly rising key times. MemberReader enforces that order while
    // reading, but this class does not check it, so data built in code must keep to it.
    [[nodiscard]] const std::vector<CurveKey>& BlendKeyEase() const override { return data_.blendKeyEase; }
    [[nodiscard]] float BlendDuration() const override { return data_.blendDuration; }
    // Unlike the prices, the material lists are not checked for being empty, so test the size
    // before indexing.
    [[nodiscard]] const std::vector<Material>& BallMaterials() const override { return data_.ballMaterials; }
    [[nodiscard]] const std::vector<Material>& PopMaterials() const override { return data_.popMaterials; }
    [[nodiscard]] const std::vector<glm::vec4>& TrailMaterials() const override {
        return data_.trailMaterials;
    }

    [[nodiscard]] const std::string& PrivacyPolicyUrl() const override { return data_.privacyPolicyUrl; }
    [[nodiscard]] std::int32_t GetNextLevelPrice(std::int32_t level) const override;

  private:
    // Owns everything the getters refer to.
    GameConfigData data_;
};
