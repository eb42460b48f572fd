#pragma once

#include <vector>

#include "ecs/framework/Group.h"
#include "ecs/framework/Systems.h"

class Contexts;
class GameEntity;

namespace engine {
class Time;
}  // namespace engine

// Turns every circle by its rotate speed while a level is played and puts its
// obstacles on the ring: obstacle k of n at angle + k x 360 / n degrees from the
// board's x axis towards z. Circles stand still in every other stage.
class CircleRotateSystem final : public ecs::IExecuteSystem {
  public:
    CircleRotateSystem(Contexts& contexts, const engine::Time& time);

    void Execute() override;

  private:
    Contexts& _contexts;
    ecs::Group<GameEntity>& _group;
    std::vector<GameEntity*> _entities;
    const engine::Time& time_;
};
