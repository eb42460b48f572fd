#pragma once

#include <vector>

#include "ecs/framework/ReactiveSystem.h"

class Contexts;
class LevelEntity;

// Turns stage changes into analytics events: GameStage into LevelStarted,
// FinishComplete into LevelFinished, FinishFail into LevelFailed.
class LevelStageSystem final : public ecs::ReactiveSystem<LevelEntity> {
  public:
    explicit LevelStageSystem(Contexts& contexts);

  protected:
    [[nodiscard]] bool Filter(LevelEntity& entity) override;
    void Execute(std::vector<LevelEntity*>& entities) override;

  private:
    Contexts& _contexts;
};
