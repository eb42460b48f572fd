#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "config/CurveKey.h"
#include "config/Material.h"

// The fields behind the game configuration, in the order of its file. Tests and tools
// fill one directly; the game loads it from assets/config/game.json.
struct GameConfigData {
    float cameraSpeed = 0.0F;
    std::vector<std::string> incrementalButtonSprites;
    glm::vec4 activeTextColor{1.0F};
    glm::vec4 inactiveTextColor{1.0F};
    glm::vec4 positiveTextColor{1.0F};
    glm::vec4 negativeTextColor{1.0F};
    // A mask of 0 selects no layer.
    std::uint32_t wallLayerMask = 0;
    std::uint32_t popLayerMask = 0;
    std::uint32_t ballLayerMask = 0;
    std::uint32_t groundLayerMask = 0;
    std::uint32_t popCarryLayerMask = 0;
    std::uint32_t obstacleLayerMask = 0;
    std::uint32_t bandLayerMask = 0;
    std::uint32_t mergeSlotMask = 0;
    std::uint32_t mergeGroundMask = 0;
    float ballSpeed = 0.0F;
    float ballSize = 0.0F;
    std::vector<Material> ballMaterials;
    std::vector<Material> popMaterials;
    std::vector<glm::vec4> trailMaterials;
    // A float, so that a fractional step per level can add up across levels.
    float baseBallCount = 0.0F;
    float ballCountPerLevel = 0.0F;
    std::int32_t ballCountMaxLevel = 0;
    float baseMultiplier = 0.0F;
    float multiplierPerLevel = 0.0F;
    std::int32_t multiplierMaxLevel = 0;
    float basePopSize = 0.0F;
    float popSizePerLevel = 0.0F;
    std::int32_t popSizeMaxLevel = 0;
    float basePopTime = 0.0F;
    float popTimePerLevel = 0.0F;
    std::int32_t popTimeMaxLevel = 0;
    std::vector<CurveKey> blendKeyEase;
    float blendDuration = 0.0F;
    // Indexed by zero-based level number.
    std::vector<std::int32_t> nextLevelPrices;
    // Absent, the settings panel shows no privacy-policy button.
    std::string privacyPolicyUrl;
};
