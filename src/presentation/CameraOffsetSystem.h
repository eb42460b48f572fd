#pragma once

#include "ecs/framework/Systems.h"
#include "generated/Contexts.h"

// While a player entity exists, puts the camera offset back to (0, zero) after
// every frame. Late pipeline, before its own CameraOffsetEventSystem.
class CameraOffsetSystem final : public ecs::IExecuteSystem {
  public:
    explicit CameraOffsetSystem(Contexts& contexts) : contexts_(contexts) {}

    // Replaces CameraOffset when the Game context has both a player and a camera offset.
    void Execute() override;

  private:
    Contexts& contexts_;
};
