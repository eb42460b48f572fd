#pragma once

#include <vector>

#include "ecs/framework/Group.h"
#include "ecs/framework/Systems.h"

class Contexts;
class GameEntity;

namespace engine {
class Time;
}  // namespace engine

// Counts down DelayedDestroy once per fixed step and flags the entity destroyed
// when its time is up; the next per-frame cleanup destroys it.
class DelayedDestroySystem final : public ecs::IExecuteSystem {
  public:
    DelayedDestroySystem(Contexts& contexts, const engine::Time& time);

    void Execute() override;

  private:
    ecs::Group<GameEntity>& _group;
    std::vector<GameEntity*> _entities;
    const engine::Time& time_;
};
