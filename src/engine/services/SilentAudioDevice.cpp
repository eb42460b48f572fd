#include "engine/services/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/services/SoundSynthesizer.h"

namespace engine {

SilentAudioDevice::SilentAudioDevice() : scratch_(SoundSynthesizer::kSampleRate / 10) {}

void SilentAudioDevice::Start(int voice, const SoundClip& clip) {
    mixer_.Start(voice, clip);
    calls_.Add(Call{true, voice, &clip});
}

void SilentAudioDevice::Stop(int voice) {
    mixer_.Stop(voice);
    calls_.Add(Call{false, voice, nullptr});
}

void SilentAudioDevice::Advance(float seconds) {
    // Whole samples only; the fraction left over is carried into the next call.
    const float exact = seconds * static_cast<float>(SoundSynthesizer::kSampleRate) + carry_;
    auto remaining = static_cast<std::size_t>(std::max(exact, 0.0f));
    carry_ = exact - static_cast<float>(remaining);
    while (remaining > 0) {
        const std::size_t chunk = std::min(remaining, scratch_.size());
        mixer_.Mix(std::span<float>(scratch_.data(), chunk));
        remaining -= chunk;
    }
}

}  // namespace engine
