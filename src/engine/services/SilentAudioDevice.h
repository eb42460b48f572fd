#pragma once

#include <string>
#include <vector>

#include "engine/services/AudioMixer.h"
#include "engine/services/IAudioDevice.h"
#include "engine/services/RecentLog.h"

namespace engine {

// A device nobody hears: voices run on game time, and every start and stop is
// logged for tests and scripts. Used headless and when no sound card opens.
class SilentAudioDevice final : public IAudioDevice {
  public:
    struct Call {
        bool started;  // false: stopped
        int voice;
        const SoundClip* clip;  // null for a stop
        float volume;           // 0 for a stop
    };

    SilentAudioDevice();

    [[nodiscard]] int voiceCount() const override { return AudioMixer::kVoiceCount; }
    void Start(int voice, const SoundClip& clip, float volume) override;
    void Stop(int voice) override;
    void Mute(bool muted) override { mixer_.muted(muted); }
    [[nodiscard]] bool muted() const { return mixer_.muted(); }
    [[nodiscard]] bool IsPlaying(int voice) const override { return mixer_.IsPlaying(voice); }

    // Plays `seconds` of sound into nowhere (the backend calls it once a frame).
    void Advance(float seconds);

    const RecentLog<Call>& calls() const { return calls_; }
    // The loudest sample mixed by the latest Advance: 0 when nothing was heard.
    [[nodiscard]] float heardPeak() const { return heardPeak_; }

  private:
    AudioMixer mixer_;
    RecentLog<Call> calls_;
    std::vector<float> scratch_;
    float carry_ = 0.0f;
    float heardPeak_ = 0.0f;
};

}  // namespace engine
