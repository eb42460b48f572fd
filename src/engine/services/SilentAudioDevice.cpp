/*
 * Runs the mixer without a sound card: Start and Stop change its voices and log the call, while
 * Advance mixes the elapsed time into a scratch buffer and keeps only the peak.
 */
#include "engine/services/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/services/detail/SoundSynthesizer.h"

namespace engine {

SilentAudioDevice::SilentAudioDevice() : scratch_(SoundSynthesizer::kSampleRate / 10) {}

void SilentAudioDevice::Start(int voice, const SoundClip& clip, float volume) {
    mixer_.Start(voice, clip, volume);
    // The log holds the clip's address, so the clip must outlive any reader that follows it.
    calls_.Add(Call{true, voice, &clip, volume});
}

void SilentAudioDevice::Stop(int voice) {
    mixer_.Stop(voice);
    calls_.Add(Call{false, voice, nullptr, 0.0f});
}

void SilentAudioDevice::Advance(float seconds) {
    // Whole samples only; the fraction left over is carried into the next call.
    const float exact = seconds * static_cast<float>(SoundSynthesizer::kSampleRate) + carry_;
    // 480.5 samples mix 480 and carry 0.5; a negative total mixes none and stays in carry_.
    auto remaining = static_cast<std::size_t>(std::max(exact, 0.0f));
    carry_ = exact - static_cast<float>(remaining);
    heardPeak_ = 0.0f;
    while (remaining > 0) {
        const std::size_t chunk = std::min(remaining, scratch_.size());
        mixer_.Mix(std::span<float>(scratch_.data(), chunk));
        heardPeak_ = std::max(heardPeak_, mixer_.lastPeak());
        remaining -= chunk;
    }
}

}  // namespace engine
