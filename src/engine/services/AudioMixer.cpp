#include "engine/services/AudioMixer.h"

#include <algorithm>
#include <cassert>

namespace engine {

void AudioMixer::Start(int voice, const SoundClip& clip) {
    assert(voice >= 0 && voice < kVoiceCount);
    voices_[static_cast<std::size_t>(voice)] = Voice{&clip, 0};
}

void AudioMixer::Stop(int voice) {
    assert(voice >= 0 && voice < kVoiceCount);
    voices_[static_cast<std::size_t>(voice)] = Voice{};
}

bool AudioMixer::IsPlaying(int voice) const {
    assert(voice >= 0 && voice < kVoiceCount);
    return voices_[static_cast<std::size_t>(voice)].clip != nullptr;
}

void AudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& voice : voices_) {
        if (voice.clip == nullptr) {
            continue;
        }
        const auto samples = voice.clip->samples();
        const std::size_t count = std::min(out.size(), samples.size() - voice.position);
        for (std::size_t i = 0; i < count; ++i) {
            out[i] += samples[voice.position + i];
        }
        voice.position += count;
        if (voice.position >= samples.size()) {
            voice = Voice{};
        }
    }
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

}  // namespace engine
