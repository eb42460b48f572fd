#pragma once

#include <vector>

#include "ecs/framework/Group.h"
#include "ecs/framework/ReactiveSystem.h"

class Contexts;
class GameEntity;

// Decides, when a pop on the board bursts during play, whether the level is over:
// won (after the level reset) when no pop and no ball is left, lost when balls are
// left and the tray is empty. Pop bursts outside play change nothing.
class CheckForLevelEndSystem final : public ecs::ReactiveSystem<GameEntity> {
  public:
    explicit CheckForLevelEndSystem(Contexts& contexts);

  protected:
    // Keeps pops that are still flagged destroyed.
    [[nodiscard]] bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

  private:
    Contexts& _contexts;
    ecs::Group<GameEntity>& _popGroup;
    ecs::Group<GameEntity>& _ballGroup;
    ecs::Group<GameEntity>& _popToCarryGroup;
};
