#pragma once

#include "ecs/framework/Feature.h"

class GameWorld;

// The fixed-step pipeline: timed removal.
class FixUpdateSystems final : public ecs::Feature {
  public:
    // Each system gets the parts of world it uses; world outlives the pipeline.
    explicit FixUpdateSystems(GameWorld& world);
};
