#pragma once

#include "engine/services/SoundClip.h"

namespace engine {

// Where sounds are heard (a backend): a fixed set of voices, each playing one
// clip at a time. `Audio` decides which voice plays what.
class IAudioDevice {
  public:
    virtual ~IAudioDevice() = default;

    // Voices are numbered 0 .. voiceCount() - 1.
    [[nodiscard]] virtual int voiceCount() const = 0;
    // Plays `clip` on `voice` from its start at `volume` (0 to 1); the clip
    // outlives the playback.
    virtual void Start(int voice, const SoundClip& clip, float volume) = 0;
    virtual void Stop(int voice) = 0;
    // Silences every voice, playing or started later, until unmuted.
    virtual void Mute(bool muted) = 0;
    // False once the clip has played to its end or was stopped.
    [[nodiscard]] virtual bool IsPlaying(int voice) const = 0;
};

}  // namespace engine
