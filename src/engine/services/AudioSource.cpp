/*
 * Keeps the handle of its latest playback, so stopping leaves other playbacks of that sound alone.
 */
#include "engine/services/AudioSource.h"

namespace engine {

void AudioSource::Play() {
    Stop();
    voice_ = audio_.Play(soundName_, volume_);
}

void AudioSource::Stop() {
    audio_.Stop(voice_);
    voice_ = {};
}

}  // namespace engine
