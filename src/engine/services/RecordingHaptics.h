#pragma once

#include "engine/services/IHaptics.h"
#include "engine/services/RecentLog.h"

namespace engine {

// Haptics nobody feels: remembers the presets played, for tests and scripts.
class RecordingHaptics final : public IHaptics {
  public:
    void Play(HapticPreset preset) override { played_.Add(preset); }

    const RecentLog<HapticPreset>& played() const { return played_; }

  private:
    RecentLog<HapticPreset> played_;
};

}  // namespace engine
