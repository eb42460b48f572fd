/*
 * Plays voices on the default sound output by letting SDL's audio thread pull samples from a
 * mixer. Open() starts SDL's audio, registers Callback() and sets the device running; from then on
 * Callback() fills each buffer from mixer_. The game's calls touch the same mixer_, so they hold
 * the device lock, which keeps the callback out meanwhile.
 */
#include "engine/backends/sdl/detail/SdlAudioDevice.h"

#include <SDL.h>

#include <span>
#include <string>

#include "engine/backends/sdl/detail/SilencedStderr.h"
#include "engine/services/detail/SoundSynthesizer.h"

namespace engine {

Status SdlAudioDevice::Open(std::unique_ptr<SdlAudioDevice>& out, bool verbose) {
    const SilencedStderr quiet(!verbose);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Status::Error(std::string("no audio: ") + SDL_GetError());
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec wanted{};
    wanted.freq = SoundSynthesizer::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    // About 10 ms: short enough that a pop lands on the frame that caused it.
    wanted.samples = 512;
    wanted.callback = &SdlAudioDevice::Callback;
    // The callback gets a raw pointer; moving the unique_ptr into `out` later leaves the object at
    // the same address.
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts to whatever the card wants.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device->device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Status::Error(std::string("no audio device: ") + SDL_GetError());
    }
    // SDL opens a device paused; the callback runs only after this.
    SDL_PauseAudioDevice(device->device_, 0);
    out = std::move(device);
    return Status::Ok();
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing ends the callback while mixer_ still exists, as members are destroyed after this
    // body.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A buffer of 512 mono floats arrives as 2048 bytes, and 2048 / 4 gives 512 samples again.
    const std::span<float> out(reinterpret_cast<float*>(stream),
                               static_cast<std::size_t>(bytes) / sizeof(float));
    device->mixer_.Mix(out);
}

void SdlAudioDevice::Start(int voice, const SoundClip& clip, float volume) {
    SDL_LockAudioDevice(device_);
    mixer_.Start(voice, clip, volume);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Mute(bool muted) {
    SDL_LockAudioDevice(device_);
    mixer_.muted(muted);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Stop(int voice) {
    SDL_LockAudioDevice(device_);
    mixer_.Stop(voice);
    SDL_UnlockAudioDevice(device_);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    SDL_LockAudioDevice(device_);
    const bool playing = mixer_.IsPlaying(voice);
    SDL_UnlockAudioDevice(device_);
    return playing;
}

float SdlAudioDevice::lastPeak() const {
    SDL_LockAudioDevice(device_);
    const float peak = mixer_.lastPeak();
    SDL_UnlockAudioDevice(device_);
    return peak;
}

}  // namespace engine
