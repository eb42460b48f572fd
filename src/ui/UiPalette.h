/*
 * Gathers the panel colours as compile-time RGBA values with channels from 0 to 1, the fourth
 * being the opacity. Builders such as TutorialHandScene pass them to the elements they make.
 */
#pragma once

#include <glm/vec4.hpp>

#include "presentation/BoardScene.h"

// The colours of the game's panels, so every screen reads as one game.
struct UiPalette {
    static constexpr glm::vec4 kDim{0.04F, 0.04F, 0.12F, 0.72F};
    static constexpr glm::vec4 kCard{0.17F, 0.19F, 0.38F, 0.97F};
    static constexpr glm::vec4 kCardEdge{0.33F, 0.37F, 0.70F, 1.0F};
    static constexpr glm::vec4 kTitle{1.0F, 0.84F, 0.26F, 1.0F};
    static constexpr glm::vec4 kWarning{1.0F, 0.42F, 0.38F, 1.0F};
    static constexpr glm::vec4 kText{1.0F, 1.0F, 1.0F, 1.0F};
    static constexpr glm::vec4 kSoftText{0.80F, 0.83F, 0.95F, 1.0F};
    static constexpr glm::vec4 kGo{0.29F, 0.78F, 0.36F, 1.0F};
    static constexpr glm::vec4 kRetry{1.0F, 0.56F, 0.20F, 1.0F};
    static constexpr glm::vec4 kQuiet{0.42F, 0.45F, 0.60F, 1.0F};
    static constexpr glm::vec4 kTrack{0.09F, 0.10F, 0.22F, 1.0F};
    static constexpr glm::vec4 kCoin{1.0F, 0.80F, 0.18F, 1.0F};
    static constexpr glm::vec4 kBadge{0.0F, 0.0F, 0.0F, 0.35F};
    // Taken from the board scene instead of repeated, so a change of the table's colour there
    // reaches the panels too.
    static constexpr glm::vec4 kTable = BoardScene::kTableColour;
    static constexpr glm::vec4 kHand{1.0F, 0.93F, 0.86F, 1.0F};
    // Tints the offset copy of the rim icon, half clear; kHandRim tints the opaque copy above it.
    static constexpr glm::vec4 kHandShade{0.25F, 0.22F, 0.30F, 0.55F};
    static constexpr glm::vec4 kHandRim{0.22F, 0.2F, 0.3F, 1.0F};
};
