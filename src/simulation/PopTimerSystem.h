#pragma once

#include <vector>

#include "ecs/framework/Group.h"
#include "ecs/framework/Systems.h"

class Contexts;
class GameEntity;

namespace engine {
class Time;
}  // namespace engine

// Runs down the life of every live pop by the frame time, shrinks it from the
// base pop size to nothing over its last 0.2 s and flags it destroyed when its
// time is up. Pop lives stand still while the first-placement tutorial waits
// for the first ball to touch a pop.
class PopTimerSystem final : public ecs::IExecuteSystem {
  public:
    // The last stretch of a pop's life over which it shrinks away.
    static constexpr float ShrinkTime = 0.2F;

    PopTimerSystem(Contexts& contexts, const engine::Time& time);

    void Execute() override;

  private:
    Contexts& _contexts;
    ecs::Group<GameEntity>& _group;
    std::vector<GameEntity*> _entities;
    const engine::Time& time_;
};
