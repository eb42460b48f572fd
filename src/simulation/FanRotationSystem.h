#pragma once

#include <vector>

#include "ecs/framework/Group.h"
#include "ecs/framework/Systems.h"

class Contexts;
class GameEntity;

// Spins every live fan about the vertical axis by its speed, in every stage.
// The fan's rotation becomes (0, y, 0): a built-in tilt goes at the first spin.
class FanRotationSystem final : public ecs::IExecuteSystem {
  public:
    explicit FanRotationSystem(Contexts& contexts);

    void Execute() override;

  private:
    ecs::Group<GameEntity>& _group;
    std::vector<GameEntity*> _entities;
};
