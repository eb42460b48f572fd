#pragma once

#include <array>
#include <map>

#include "engine/services/AudioMixer.h"
#include "engine/services/IAudioDevice.h"

namespace engine {

// The page's sound through Web Audio: each clip becomes one audio buffer the
// first time it plays, each voice one buffer source. Browsers keep sound off
// until the player first touches the page; what plays before that is silent.
class WebAudioDevice final : public IAudioDevice {
  public:
    WebAudioDevice();

    [[nodiscard]] int voiceCount() const override { return AudioMixer::kVoiceCount; }
    void Start(int voice, const SoundClip& clip, float volume) override;
    void Stop(int voice) override;
    void Mute(bool muted) override;
    [[nodiscard]] bool IsPlaying(int voice) const override;

  private:
    int BufferOf(const SoundClip& clip);

    // Clips live as long as the game's sound list, which outlives the device's use.
    std::map<const SoundClip*, int> buffers_;
};

}  // namespace engine
