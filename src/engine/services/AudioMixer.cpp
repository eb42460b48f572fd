#include "engine/services/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Contract.h"

namespace engine {

namespace {

constexpr float kFadeStep = 1.0f / static_cast<float>(AudioMixer::kFadeSamples);
// The limiter turns down within 2 ms ahead of a loud sample and back up over 0.2 s.
constexpr float kLimitDownStep = 1.0f / 96.0f;
constexpr float kLimitUpStep = 1.0f / 9600.0f;

}  // namespace

void AudioMixer::Release(Voice& voice) {
    // A voice not yet heard has nothing to fade.
    if (voice.clip != nullptr && voice.position > 0 && voice.position < voice.clip->samples().size()) {
        // The tail with the least left to fade gives way.
        Tail* quietest = &tails_[0];
        for (Tail& tail : tails_) {
            if (tail.left < quietest->left) {
                quietest = &tail;
            }
        }
        *quietest = Tail{voice, kFadeSamples};
    }
    voice = Voice{};
}

void AudioMixer::Start(int voice, const SoundClip& clip, float volume) {
    PC_ASSERT(voice >= 0 && voice < kVoiceCount, "one of the mixer's voices");
    Voice& playing = voices_[static_cast<std::size_t>(voice)];
    Release(playing);
    playing = Voice{&clip, 0, std::clamp(volume, 0.0f, 1.0f)};
}

void AudioMixer::Stop(int voice) {
    PC_ASSERT(voice >= 0 && voice < kVoiceCount, "one of the mixer's voices");
    Release(voices_[static_cast<std::size_t>(voice)]);
}

bool AudioMixer::IsPlaying(int voice) const {
    PC_ASSERT(voice >= 0 && voice < kVoiceCount, "one of the mixer's voices");
    return voices_[static_cast<std::size_t>(voice)].clip != nullptr;
}

void AudioMixer::Add(Voice& voice, std::span<float> out, float gain) {
    const auto samples = voice.clip->samples();
    const std::size_t count = std::min(out.size(), samples.size() - voice.position);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] += gain * samples[voice.position + i];
    }
    voice.position += count;
    if (voice.position >= samples.size()) {
        voice = Voice{};
    }
}

void AudioMixer::AddTail(Tail& tail, std::span<float> out) {
    const auto samples = tail.voice.clip->samples();
    const std::size_t count = std::min({out.size(), tail.left, samples.size() - tail.voice.position});
    for (std::size_t i = 0; i < count; ++i) {
        const float fade = static_cast<float>(tail.left - i) * kFadeStep;
        out[i] += tail.voice.volume * fade * samples[tail.voice.position + i];
    }
    tail.voice.position += count;
    tail.left -= count;
    if (tail.left == 0 || tail.voice.position >= samples.size()) {
        tail = Tail{};
    }
}

void AudioMixer::Limit(std::span<float> out) {
    // Backwards first, so the gain is already down when a loud sample comes;
    // then forwards from the last block's gain, so it rises again slowly. Each
    // sample keeps at most the gain that holds it under the ceiling, so no
    // sample is ever flattened and the gain never jumps.
    float gain = 1.0f;
    for (std::size_t i = out.size(); i-- > 0;) {
        const float magnitude = std::abs(out[i]);
        gain = std::min(magnitude > kCeiling ? kCeiling / magnitude : 1.0f, gain + kLimitDownStep);
        gains_[i] = gain;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        limit_ = std::min(gains_[i], limit_ + kLimitUpStep);
        const float fade_to = muted_ ? 0.0f : 1.0f;
        master_ = master_ < fade_to ? std::min(master_ + kFadeStep, fade_to) : std::max(master_ - kFadeStep, fade_to);
        out[i] *= limit_ * master_;
        lastPeak_ = std::max(lastPeak_, std::abs(out[i]));
    }
}

void AudioMixer::Mix(std::span<float> out) {
    lastPeak_ = 0.0f;
    for (std::size_t first = 0; first < out.size(); first += kBlock) {
        MixBlock(out.subspan(first, std::min(kBlock, out.size() - first)));
    }
}

void AudioMixer::MixBlock(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& voice : voices_) {
        if (voice.clip != nullptr) {
            Add(voice, out, voice.volume);
        }
    }
    for (Tail& tail : tails_) {
        if (tail.voice.clip != nullptr) {
            AddTail(tail, out);
        }
    }
    Limit(out);
}

}  // namespace engine
