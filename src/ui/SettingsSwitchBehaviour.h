#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

// A switch of the settings panel for the sound or the vibration: shows the stored
// setting when the panel opens and stores every change. Sounds read the setting
// when they are made, haptics when they play.
class SettingsSwitchBehaviour final : public engine::Behaviour {
  public:
    struct Parts {
        engine::SceneObject* On = nullptr;
        engine::SceneObject* Off = nullptr;
        engine::Toggle* Toggle = nullptr;
        // True for the vibration switch, false for the sound switch.
        bool Vibration = false;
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
