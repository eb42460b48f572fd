#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/services/SoundClip.h"

namespace engine {

// Adds up a fixed set of voices, each playing one clip from its start to its
// end at its own volume. Allocation-free, so it can run inside an audio callback.
class AudioMixer {
  public:
    static constexpr int kVoiceCount = 16;

    // Plays `clip` on `voice` from the start at `volume` (1 is the clip as
    // made, 0 silence), replacing what it played. The clip must outlive the playback.
    void Start(int voice, const SoundClip& clip, float volume);
    void Stop(int voice);
    [[nodiscard]] bool IsPlaying(int voice) const;

    // A muted mixer writes silence while its voices run on, so a sound that is
    // unmuted halfway resumes where it would have been.
    void muted(bool value) { muted_ = value; }
    [[nodiscard]] bool muted() const { return muted_; }

    // Writes the sum of the playing voices into `out` (clamped to [-1, 1]) and
    // moves them on by out.size() samples.
    void Mix(std::span<float> out);
    // The largest magnitude that the latest Mix wrote: what a listener heard.
    [[nodiscard]] float lastPeak() const { return lastPeak_; }

  private:
    struct Voice {
        const SoundClip* clip = nullptr;
        std::size_t position = 0;
        float volume = 1.0f;
    };
    std::array<Voice, kVoiceCount> voices_{};
    bool muted_ = false;
    float lastPeak_ = 0.0f;
};

}  // namespace engine
