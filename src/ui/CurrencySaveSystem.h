#pragma once

#include <vector>

#include "ecs/framework/ReactiveSystem.h"
#include "generated/DataEntity.h"

class Contexts;

// Mirrors the coins into the stored progress whenever they change, so a run
// killed mid-level keeps every coin earned.
class CurrencySaveSystem final : public ecs::ReactiveSystem<DataEntity> {
  public:
    explicit CurrencySaveSystem(Contexts& contexts);

  protected:
    [[nodiscard]] bool Filter(DataEntity& entity) override;
    void Execute(std::vector<DataEntity*>& entities) override;
};
