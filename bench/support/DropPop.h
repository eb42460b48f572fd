// A pop put down on the board as the player's drop makes it, for benchmarks that
// need a chain going without driving the pointer.
#pragma once

#include <glm/vec3.hpp>

#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "generated/Contexts.h"

namespace bench {

// A live level-0 pop where the first live ball is, so the chain starts at once;
// nothing when no ball is left.
inline void DropPopOnABall(Contexts& contexts) {
    GameContext& game = contexts.game();
    const auto& balls =
        game.GetGroup(GameMatcher::AllOf(GameMatcher::Ball()).NoneOf(GameMatcher::Destroyed()));
    if (balls.count() == 0) {
        return;
    }
    const IGameConfig& config = *contexts.config().gameConfig().value;
    GameEntity& ball = **balls.entities().begin();
    GameEntity& pop = *game.CreateEntity();
    pop.AddPop(ball.ball().Index);
    pop.AddPopCountIndex(contexts.data().popCount().Value++);
    pop.AddPopMultiplier(10);
    pop.AddPopTimer(GameFormulas::PopLifetime(config, 0));
    pop.AddPosition(ball.position().Value);
    pop.AddScale(glm::vec3(GameFormulas::PopSize(config, 0)));
    pop.AddAsset("Pop");
}

}  // namespace bench
