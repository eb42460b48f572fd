#include "engine/services/detail/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(SoundSynthesizer::kSampleRate);
constexpr float kLevel = 0.5f;
// A few milliseconds of rise and fall at the ends: a wave cut off mid-swing clicks.
constexpr float kEdgeSeconds = 0.005f;

std::size_t SampleCount(float seconds) {
    return static_cast<std::size_t>(std::max(seconds, 0.0f) * kRate);
}

// 0 at either end of a sound of `count` samples, rising to 1 along a quarter sine.
float Edges(std::size_t i, std::size_t count) {
    const float edge = kEdgeSeconds * kRate;
    const float from_end = static_cast<float>(std::min(i, count - 1 - i));
    const float rise = std::min(from_end / edge, 1.0f);
    return std::sin(0.5f * std::numbers::pi_v<float> * rise);
}

// `shape(t)` gives the pitch (Hz) and the share of noise at t in [0, 1] of the sound.
template <typename Shape>
SoundClip Render(std::string name, float seconds, Shape shape) {
    const std::size_t count = SampleCount(seconds);
    std::vector<float> samples(count);
    float phase = 0.0f;
    std::uint32_t noise = 0x9e3779b9u;
    float soft_noise = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const auto [frequency, noise_level] = shape(t);
        phase = std::fmod(phase + kTwoPi * frequency / kRate, kTwoPi);
        noise = noise * 1664525u + 1013904223u;
        const float white = static_cast<float>(noise >> 8) * 0x1p-23f - 1.0f;
        // Smoothed, the noise is a soft puff rather than a hiss of sample-to-sample jumps.
        soft_noise += 0.2f * (white - soft_noise);
        const float envelope = Edges(i, count) * std::exp(-5.0f * t) * (1.0f - t);
        samples[i] = kLevel * envelope * ((1.0f - noise_level) * std::sin(phase) + noise_level * soft_noise);
    }
    return SoundClip(std::move(name), std::move(samples), SoundSynthesizer::kSampleRate);
}

struct Tone {
    float frequency;
    float noise;
};

}  // namespace

SoundClip SoundSynthesizer::Blip(std::string name, float frequency, float seconds) {
    return Render(std::move(name), seconds, [=](float) { return Tone{frequency, 0.0f}; });
}

SoundClip SoundSynthesizer::Pop(std::string name, float frequency, float seconds) {
    return Render(std::move(name), seconds, [=](float t) {
        return Tone{frequency * (2.0f - std::min(t * 4.0f, 1.0f)), 0.3f * std::exp(-20.0f * t)};
    });
}

SoundClip SoundSynthesizer::Glide(std::string name, float from, float to, float seconds) {
    return Render(std::move(name), seconds, [=](float t) { return Tone{from + (to - from) * t, 0.0f}; });
}

SoundClip SoundSynthesizer::Tune(std::string name, std::span<const Note> notes) {
    float length = 0.0f;
    for (const Note& note : notes) {
        length = std::max(length, note.start + note.seconds);
    }
    std::vector<float> samples(SampleCount(length));
    // Notes overlap; sharing the level keeps the sum within the single note's bounds.
    const float share = kLevel / std::sqrt(static_cast<float>(std::max<std::size_t>(notes.size(), 1)));
    for (const Note& note : notes) {
        const std::size_t first = SampleCount(note.start);
        const std::size_t count = std::min(SampleCount(note.seconds), samples.size() - first);
        for (std::size_t i = 0; i < count; ++i) {
            const float at = static_cast<float>(i) / kRate;
            const float t = static_cast<float>(i) / static_cast<float>(count);
            // A bell: the tone and a quieter octave above it, which dies sooner.
            const float bell = std::sin(kTwoPi * note.frequency * at) +
                               0.35f * std::exp(-6.0f * t) * std::sin(2.0f * kTwoPi * note.frequency * at);
            samples[first + i] += share * Edges(i, count) * std::exp(-4.0f * t) * bell / 1.35f;
        }
    }
    return SoundClip(std::move(name), std::move(samples), kSampleRate);
}

}  // namespace engine
