#pragma once

#include <cstdint>
#include <memory>

#include "engine/platform/Status.h"
#include "engine/services/AudioMixer.h"
#include "engine/services/IAudioDevice.h"

namespace engine {

// The sound card through SDL2: 48 kHz mono float, mixed in SDL's audio
// callback at each voice's volume. Voice changes from the game lock the
// device for a moment.
class SdlAudioDevice final : public IAudioDevice {
  public:
    // Opens the default output; fails when the system has none. What the
    // sound libraries print on the way is shown only when `verbose`.
    [[nodiscard]] static Status Open(std::unique_ptr<SdlAudioDevice>& out, bool verbose);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    [[nodiscard]] int voiceCount() const override { return AudioMixer::kVoiceCount; }
    void Start(int voice, const SoundClip& clip, float volume) override;
    void Stop(int voice) override;
    void Mute(bool muted) override;
    [[nodiscard]] bool IsPlaying(int voice) const override;
    // The loudest sample of the latest buffer handed to the card.
    [[nodiscard]] float lastPeak() const;

  private:
    SdlAudioDevice() = default;
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    AudioMixer mixer_;
};

}  // namespace engine
