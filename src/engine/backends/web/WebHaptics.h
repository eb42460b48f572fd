#pragma once

#include "engine/services/IHaptics.h"

namespace engine {

// Vibration through the page's vibration call, where the browser and the
// device have one (phones); elsewhere nothing happens.
class WebHaptics final : public IHaptics {
  public:
    void Play(HapticPreset preset) override;
};

}  // namespace engine
