#pragma once

#include <SDL_gamecontroller.h>

#include "engine/services/IHaptics.h"

union SDL_Event;

namespace engine {

// Haptic presets as rumble on the first connected game controller; a no-op
// without one. Controllers may come and go while the game runs.
class SdlHaptics final : public IHaptics {
  public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(HapticPreset preset) override;
    // Follows controllers being plugged in and out.
    void HandleEvent(const SDL_Event& event);

  private:
    void OpenFirst();

    SDL_GameController* controller_ = nullptr;
    bool subsystem_ = false;
};

}  // namespace engine
