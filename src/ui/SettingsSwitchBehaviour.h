#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

// A switch of the settings panel for the sound, the vibration or the screen shake:
// shows the stored setting when the panel opens and stores every change. Sounds
// read the setting when they are made, haptics when they play, the shake when a
// chain grows long.
class SettingsSwitchBehaviour final : public engine::Behaviour {
  public:
    struct Parts {
        engine::SceneObject* On = nullptr;
        engine::SceneObject* Off = nullptr;
        engine::Toggle* Toggle = nullptr;
        enum class Setting { Sound, Vibration, ScreenShake };
        Setting Of = Setting::Sound;
    };

    explicit SettingsSwitchBehaviour(Parts parts);

    // Bound to the toggle's change: shows the state and stores it.
    void Switch();

    void OnEnable() override;

  private:
    [[nodiscard]] bool Stored() const;
    void Show(bool on);

    Parts parts_;
};
