#pragma once

#include "ecs/framework/Feature.h"

class GameWorld;

// The after-frame pipeline: the camera offset, announced once more so that
// its listeners also hear of changes made by the camera offset system itself.
class LateUpdateSystems final : public ecs::Feature {
  public:
    // Each system gets the parts of world it uses; world outlives the pipeline.
    explicit LateUpdateSystems(GameWorld& world);
};
