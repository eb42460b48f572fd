/*
 * Keeps an on face and an off face in step with one of three stored settings, picked by the Of
 * part. Enabling carries the stored value to the toggle and the faces; a change of the toggle goes
 * the other way, to the faces and then into Registry.
 */
#include "ui/SettingsSwitchBehaviour.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "persistence/Registry.h"

SettingsSwitchBehaviour::SettingsSwitchBehaviour(Parts parts) : parts_(parts) {}

void SettingsSwitchBehaviour::OnEnable() {
    // Both ways, so a toggle left on never shows a setting that is stored off.
    const bool stored = Stored();
    // Switch is bound to the toggle's change, so a notifying set would store again the value just
    // read.
    parts_.Toggle->SetIsOnWithoutNotify(stored);
    Show(stored);
}

void SettingsSwitchBehaviour::Switch() {
    const bool on = parts_.Toggle->isOn();
    Show(on);
    switch (parts_.Of) {
        case Parts::Setting::Sound:
            Registry::SoundOn(on);
            break;
        case Parts::Setting::Vibration:
            Registry::VibrationOn(on);
            break;
        case Parts::Setting::ScreenShake:
            Registry::ScreenShakeOn(on);
            break;
    }
}

bool SettingsSwitchBehaviour::Stored() const {
    switch (parts_.Of) {
        case Parts::Setting::Vibration:
            return Registry::VibrationOn();
        case Parts::Setting::ScreenShake:
            return Registry::ScreenShakeOn();
        case Parts::Setting::Sound:
            break;
    }
    // Sound breaks out of the switch to reach this return.
    return Registry::SoundOn();
}

void SettingsSwitchBehaviour::Show(bool on) {
    parts_.On->SetActive(on);
    parts_.Off->SetActive(!on);
}
