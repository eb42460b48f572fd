#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/services/SoundClip.h"

namespace engine {

// Adds up a fixed set of voices, each playing one clip from its start to its
// end at its own volume. Allocation-free, so it can run inside an audio callback.
// Nothing it writes jumps: a voice stopped or replaced mid-sound fades out over
// a few milliseconds, muting fades too, and a limiter turns the sum down smoothly
// instead of clipping when many sounds start at once.
class AudioMixer {
  public:
    static constexpr int kVoiceCount = 16;
    // The loudest sample the mixer writes.
    static constexpr float kCeiling = 0.9f;
    // Samples over which a cut-off voice, or the whole mix when muted, fades away.
    static constexpr std::size_t kFadeSamples = 240;

    // Plays `clip` on `voice` from the start at `volume` (1 is the clip as
    // made, 0 silence), replacing what it played. The clip must outlive the playback.
    void Start(int voice, const SoundClip& clip, float volume);
    void Stop(int voice);
    [[nodiscard]] bool IsPlaying(int voice) const;

    // A muted mixer writes silence while its voices run on, so a sound that is
    // unmuted halfway resumes where it would have been.
    void muted(bool value) { muted_ = value; }
    [[nodiscard]] bool muted() const { return muted_; }

    // Writes the sum of the playing voices into `out` and moves them on by
    // out.size() samples.
    void Mix(std::span<float> out);
    // The largest magnitude that the latest Mix wrote: what a listener heard.
    [[nodiscard]] float lastPeak() const { return lastPeak_; }

  private:
    struct Voice {
        const SoundClip* clip = nullptr;
        std::size_t position = 0;
        float volume = 1.0f;
    };
    // A voice cut off while heard, playing on as it fades.
    struct Tail {
        Voice voice;
        std::size_t left = 0;
    };

    void Release(Voice& voice);
    static void Add(Voice& voice, std::span<float> out, float gain);
    void AddTail(Tail& tail, std::span<float> out);
    void MixBlock(std::span<float> out);
    void Limit(std::span<float> out);

    // Mixed a block at a time: the limiter keeps one gain per sample of a block.
    static constexpr std::size_t kBlock = 1024;

    std::array<Voice, kVoiceCount> voices_{};
    std::array<Tail, kVoiceCount> tails_{};
    std::array<float, kBlock> gains_{};
    bool muted_ = false;
    float master_ = 1.0f;  // follows muted_ over kFadeSamples
    float limit_ = 1.0f;   // the limiter's gain at the end of the last Mix
    float lastPeak_ = 0.0f;
};

}  // namespace engine
