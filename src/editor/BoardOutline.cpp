/*
 * Scales the half width with the screen's aspect and mirrors it around x = 0, while the z bounds
 * stay the same for every aspect.
 */
#include "editor/BoardOutline.h"

#include "config/ConfigLoader.h"
#include "level/LevelAdjustmentSystem.h"

BoardOutline BoardOutline::Board(float aspect) {
    const float half_width = LevelAdjustmentSystem::HalfWidthPerAspect * aspect;
    return {{-half_width, -ConfigLoader::BoardHalfLength}, {half_width, ConfigLoader::BoardHalfLength}};
}

// The side margin comes off each side, so this area is narrower than the board by twice the
// margin.
BoardOutline BoardOutline::BallArea(float aspect) {
    const float half_width =
        LevelAdjustmentSystem::HalfWidthPerAspect * aspect - LevelAdjustmentSystem::BallSideMargin;
    return {{-half_width, LevelAdjustmentSystem::BallMinZ}, {half_width, LevelAdjustmentSystem::BallMaxZ}};
}
