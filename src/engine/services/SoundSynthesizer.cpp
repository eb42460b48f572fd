/*
 * Renders sounds sample by sample at one fixed rate. Each public method gives Render a shape,
 * which answers pitch and noise share for a moment of the sound; Render mixes a sine with noise
 * accordingly and fades the result.
 */
#include "engine/services/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// A few milliseconds of attack keep the start from clicking.
constexpr float kAttackSeconds = 0.004f;

// `shape(t)` gives the pitch (Hz) and the share of noise at t in [0, 1] of the sound.
template <typename Shape>
SoundClip Render(std::string name, float seconds, Shape shape) {
    const auto count = static_cast<std::size_t>(seconds * static_cast<float>(SoundSynthesizer::kSampleRate));
    std::vector<float> samples(count);
    float phase = 0.0f;
    // A fixed start value makes the same arguments give the same samples.
    std::uint32_t noise = 0x9e3779b9u;
    for (std::size_t i = 0; i < count; ++i) {
        const float at = static_cast<float>(i) / static_cast<float>(SoundSynthesizer::kSampleRate);
        const float t = at / seconds;
        const auto [frequency, noise_level] = shape(t);
        // Adding up phase steps, rather than computing the sine from time and pitch, keeps the
        // wave unbroken while the pitch changes.
        phase =
            std::fmod(phase + kTwoPi * frequency / static_cast<float>(SoundSynthesizer::kSampleRate), kTwoPi);
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits, scaled by 2^-23, span 0 to just under 2; subtracting 1 centres them on
        // zero.
        const float white = static_cast<float>(noise >> 8) * 0x1p-23f - 1.0f;
        // The last factor brings the exponential fade down to zero at the end, where it alone
        // would still leave about 0.007.
        const float envelope = std::min(at / kAttackSeconds, 1.0f) * std::exp(-5.0f * t) * (1.0f - t);
        samples[i] = 0.5f * envelope * ((1.0f - noise_level) * std::sin(phase) + noise_level * white);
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
        // For 400 Hz the pitch starts at 800, passes 600 at t = 0.125 and stays at 400 from t =
        // 0.25.
        return Tone{frequency * (2.0f - std::min(t * 4.0f, 1.0f)), 0.3f * std::exp(-20.0f * t)};
    });
}

SoundClip SoundSynthesizer::Glide(std::string name, float from, float to, float seconds) {
    return Render(std::move(name), seconds, [=](float t) { return Tone{from + (to - from) * t, 0.0f}; });
}

}  // namespace engine
