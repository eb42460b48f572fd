#pragma once

#include "ecs/framework/Feature.h"

class Contexts;

// The fixed-step pipeline: timed removal.
class FixUpdateSystems final : public ecs::Feature {
  public:
    explicit FixUpdateSystems(Contexts& contexts);
};
