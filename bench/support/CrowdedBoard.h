// Balls and pops added to a built level for benchmarks that measure a crowded
// board: balls scattered over the ball area heading every way, pops hovering
// above the board with timers that never run out, so that one frame stays
// alike from one iteration to the next.
#pragma once

#include <cmath>
#include <random>

#include <glm/vec3.hpp>

#include "core/GameData.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "generated/Contexts.h"
#include "level/LevelAdjustmentSystem.h"

namespace bench {

struct Crowd {
    int balls = 0;
    int pops = 0;
    // The i-th added pop shows 10 + i * multiplierStep.
    int multiplierStep = 0;
};

inline void AddCrowd(GameContext& game, const GameData& data, const Crowd& crowd) {
    const float half_width = LevelAdjustmentSystem::HalfWidthPerAspect *
                                 static_cast<float>(engine::HeadlessBackend::kWidth) /
                                 static_cast<float>(engine::HeadlessBackend::kHeight) -
                             LevelAdjustmentSystem::BallSideMargin;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-half_width, half_width);
    std::uniform_real_distribution<float> along(LevelAdjustmentSystem::BallMinZ,
                                                LevelAdjustmentSystem::BallMaxZ);
    std::uniform_real_distribution<float> heading(0.0F, 6.2831853F);
    for (int i = 0; i < crowd.balls; ++i) {
        const float angle = heading(random);
        GameEntity& ball = *game.CreateEntity();
        ball.AddBall(i % 6);
        ball.AddBallDirection(glm::vec3(std::cos(angle), 0.0F, std::sin(angle)));
        ball.AddPosition(glm::vec3(across(random), 0.0F, along(random)));
        ball.AddScale(glm::vec3(data.gameConfig().BallSize()));
        ball.AddAsset("Ball");
    }
    for (int i = 0; i < crowd.pops; ++i) {
        GameEntity& pop = *game.CreateEntity();
        pop.AddPop(i % 6);
        pop.AddPopTimer(1.0e9F);
        pop.AddPopCountIndex(i);
        pop.AddPopMultiplier(10 + i * crowd.multiplierStep);
        pop.AddPosition(glm::vec3(across(random), 10.0F, along(random)));
        pop.AddScale(glm::vec3(data.gameConfig().BasePopSize()));
        pop.AddAsset("Pop");
    }
}

}  // namespace bench
