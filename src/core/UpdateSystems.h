#pragma once

#include "ecs/framework/Feature.h"

class Contexts;

// The per-frame pipeline: gameplay in frame order, then the listeners of the
// frame's changes, then the destruction of flagged entities.
class UpdateSystems final : public ecs::Feature {
  public:
    explicit UpdateSystems(Contexts& contexts);
};
