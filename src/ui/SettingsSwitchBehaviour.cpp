/*
 * Keeps a toggle, its on and off objects and one stored setting in step. Enabling copies the
 * setting into the controls, Switch carries the toggle's state back to the Registry, and the
 * Vibration flag picks the setting for both directions.
 */
#include "ui/SettingsSwitchBehaviour.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "persistence/Registry.h"

SettingsSwitchBehaviour::SettingsSwitchBehaviour(Parts parts) : parts_(parts) {}

void SettingsSwitchBehaviour::OnEnable() {
    // Both ways, so a toggle left on never shows a setting that is stored off.
    const bool stored = Stored();
    // Setting it without notifying keeps this refresh from running Switch and storing the value
    // just read.
    parts_.Toggle->SetIsOnWithoutNotify(stored);
    Show(stored);
}

void SettingsSwitchBehaviour::Switch() {
    const bool on = parts_.Toggle->isOn();
    Show(on);
    if (parts_.Vibration) {
        Registry::VibrationOn(on);
    } else {
        Registry::SoundOn(on);
    }
}

bool SettingsSwitchBehaviour::Stored() const {
    return parts_.Vibration ? Registry::VibrationOn() : Registry::SoundOn();
}

void SettingsSwitchBehaviour::Show(bool on) {
    parts_.On->SetActive(on);
    parts_.Off->SetActive(!on);
}
