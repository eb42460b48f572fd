#pragma once

#include "engine/services/HapticPreset.h"

namespace engine {

// Plays vibration patterns (a backend: a phone's motor, a game controller's rumble).
class IHaptics {
  public:
    virtual ~IHaptics() = default;

    // Starts the pattern and returns at once; without a device it does nothing.
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace engine
