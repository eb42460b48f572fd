#pragma once

#include <vector>

#include "ecs/framework/ReactiveSystem.h"

class AdsEntity;
class Contexts;

// The hook for advertising requests: it collects Ads entities that carry all six
// request and reward flags at once. The game shows no advertising of its own, so
// it acts on nothing and runs in no pipeline.
class AdSystem final : public ecs::ReactiveSystem<AdsEntity> {
  public:
    explicit AdSystem(Contexts& contexts);

  protected:
    [[nodiscard]] bool Filter(AdsEntity& entity) override;
    void Execute(std::vector<AdsEntity*>& entities) override;
};
