/*
 * Bundles a sound's samples with its name and rate, and hands them out without copying.
 */
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A named mono sound, as float samples in [-1, 1].
class SoundClip {
  public:
    SoundClip(std::string name, std::vector<float> samples, int sampleRate)
        : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

    const std::string& name() const { return name_; }
    // The span borrows the clip's buffer, so it must not outlive the clip.
    std::span<const float> samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    // 4800 samples at 48000 Hz last 0.1 s.
    float duration() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

  private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

}  // namespace engine
