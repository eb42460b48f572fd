#pragma once

#include <vector>

#include "ecs/framework/ReactiveSystem.h"
#include "generated/UIEntity.h"

class Contexts;

// Watches the levels of the incremental buttons. Nothing reacts to them yet: the
// buttons keep their own prices, so the collected changes are let go unhandled.
class IncrementChangedSystem final : public ecs::ReactiveSystem<UIEntity> {
  public:
    explicit IncrementChangedSystem(Contexts& contexts);

  protected:
    [[nodiscard]] bool Filter(UIEntity& entity) override;
    void Execute(std::vector<UIEntity*>& entities) override;
};
