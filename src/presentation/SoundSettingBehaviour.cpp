/*
 * Copies the stored sound setting, inverted, into the mute flag.
 */
#include "presentation/SoundSettingBehaviour.h"

#include "engine/services/Audio.h"
#include "persistence/Registry.h"

void SoundSettingBehaviour::OnCreate() {
    audio_.muted(!Registry::SoundOn());
    Registry::WatchSoundOn([this](bool on) { audio_.muted(!on); });
}

void SoundSettingBehaviour::OnDestroy() {
    // The watcher captures this object, so it must not outlive it.
    Registry::WatchSoundOn({});
}
