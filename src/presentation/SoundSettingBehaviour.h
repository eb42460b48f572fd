#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Audio;
}

// Keeps the sound output muted exactly while the stored sound setting is off:
// from the moment the object is made, and at once whenever the setting is
// written, so sounds already playing fall silent with the switch too.
class SoundSettingBehaviour final : public engine::Behaviour {
  public:
    // audio outlives the object.
    explicit SoundSettingBehaviour(engine::Audio& audio) : audio_(audio) {}

    void OnCreate() override;
    void OnDestroy() override;

  private:
    engine::Audio& audio_;
};
