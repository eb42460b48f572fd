#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "ecs/framework/Group.h"
#include "ecs/framework/Systems.h"
#include "simulation/PopContactGrid.h"

class Contexts;
class GameEntity;

// Turns every live ball that comes within reach of a live pop into a new pop
// beside it (moved no further than onto the board, BoardBounds), worth the touched pop's multiplier times the upgrade factor, and
// pays that many coins. Runs in every stage, right after the balls moved.
class BallPopCollideSystem final : public ecs::IExecuteSystem {
  public:
    explicit BallPopCollideSystem(Contexts& contexts);

    // Tests each ball against the pops of this frame's snapshot, in group order;
    // a ball makes at most one pop, at the first pop in that order that it touches.
    // Pops made here are touched from the next frame on.
    void Execute() override;
    // Uses up the ball and makes the new pop at popPos from the touched pop.
    void CreatePop(GameEntity& otherPopEntity, GameEntity& ballEntity, const glm::vec3& popPos);

  private:
    // The coins a new pop paid, as "+N" rising from it for a second.
    void ShowEarned(const glm::vec3& at, std::int32_t coins);

    Contexts& _contexts;
    ecs::Group<GameEntity>& ballGroup;
    ecs::Group<GameEntity>& popGroup;
    ecs::Group<GameEntity>& trayGroup;
    std::vector<GameEntity*> _ballEntities;
    std::vector<GameEntity*> _popEntities;
    PopContactGrid grid_;
};
