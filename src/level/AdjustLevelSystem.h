#pragma once

#include <vector>

#include "ecs/framework/ReactiveSystem.h"

class Contexts;
class DataEntity;

// Puts the layout of the current level number into the Config context whenever
// LevelNumber is set, for the next build of the board.
class AdjustLevelSystem final : public ecs::ReactiveSystem<DataEntity> {
  public:
    explicit AdjustLevelSystem(Contexts& contexts);

  protected:
    // Keeps entities that still carry LevelNumber.
    [[nodiscard]] bool Filter(DataEntity& entity) override;
    void Execute(std::vector<DataEntity*>& entities) override;

  private:
    Contexts& _contexts;
};
