#pragma once

#include <vector>

#include "ecs/framework/Group.h"
#include "ecs/framework/Systems.h"

class Contexts;
class GameEntity;

namespace engine {
class Time;
}  // namespace engine

// Spins every live fan about the vertical axis by its speed, in every stage.
// The fan's rotation becomes (0, y, 0): a built-in tilt goes at the first spin.
class FanRotationSystem final : public ecs::IExecuteSystem {
  public:
    FanRotationSystem(Contexts& contexts, const engine::Time& time);

    void Execute() override;

  private:
    ecs::Group<GameEntity>& _group;
    std::vector<GameEntity*> _entities;
    const engine::Time& time_;
};
