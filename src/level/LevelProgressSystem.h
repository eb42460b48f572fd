#pragma once

#include <vector>

#include "ecs/framework/ReactiveSystem.h"

class AnalyticsEntity;
class Contexts;

// Advances the stored level number on every finished level: drops the head of
// the random replay order, adds one to Registry::LevelNo (stopping at the
// 32-bit limit) and replaces LevelNumber with the new number.
class LevelProgressSystem final : public ecs::ReactiveSystem<AnalyticsEntity> {
  public:
    explicit LevelProgressSystem(Contexts& contexts);

  protected:
    [[nodiscard]] bool Filter(AnalyticsEntity& entity) override;
    void Execute(std::vector<AnalyticsEntity*>& entities) override;

  private:
    Contexts& _contexts;
};
