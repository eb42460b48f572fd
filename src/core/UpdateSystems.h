#pragma once

#include "ecs/framework/Feature.h"

class GameWorld;

// The per-frame pipeline: gameplay in frame order, then the listeners of the
// frame's changes, then the destruction of flagged entities.
class UpdateSystems final : public ecs::Feature {
  public:
    // Each system gets the parts of world it uses; world outlives the pipeline.
    explicit UpdateSystems(GameWorld& world);
};
