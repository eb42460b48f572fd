/*
 * Mixes the playing clips into one buffer of samples. Start fills a voice, and each Mix adds the
 * next stretch of its clip and advances its position, emptying the voice at the clip's end; that
 * is how IsPlaying turns false without a Stop.
 */
#include "engine/services/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Contract.h"

namespace engine {

void AudioMixer::Start(int voice, const SoundClip& clip, float volume) {
    PC_ASSERT(voice >= 0 && voice < kVoiceCount, "one of the mixer's voices");
    voices_[static_cast<std::size_t>(voice)] = Voice{&clip, 0, std::clamp(volume, 0.0f, 1.0f)};
}

void AudioMixer::Stop(int voice) {
    PC_ASSERT(voice >= 0 && voice < kVoiceCount, "one of the mixer's voices");
    voices_[static_cast<std::size_t>(voice)] = Voice{};
}

bool AudioMixer::IsPlaying(int voice) const {
    PC_ASSERT(voice >= 0 && voice < kVoiceCount, "one of the mixer's voices");
    return voices_[static_cast<std::size_t>(voice)].clip != nullptr;
}

void AudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const float master = muted_ ? 0.0f : 1.0f;
    for (Voice& voice : voices_) {
        if (voice.clip == nullptr) {
            continue;
        }
        const auto samples = voice.clip->samples();
        // A voice still playing has its position below the clip's size, so the subtraction cannot
        // wrap. With 256 samples to fill and 100 left, 100 are added and the voice ends.
        const std::size_t count = std::min(out.size(), samples.size() - voice.position);
        const float gain = voice.volume * master;
        for (std::size_t i = 0; i < count; ++i) {
            out[i] += gain * samples[voice.position + i];
        }
        voice.position += count;
        if (voice.position >= samples.size()) {
            voice = Voice{};
        }
    }
    lastPeak_ = 0.0f;
    // Clamped only after all voices are summed: 0.8 and 0.7 give 1.5, written as 1.
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
        lastPeak_ = std::max(lastPeak_, std::abs(sample));
    }
}

}  // namespace engine
