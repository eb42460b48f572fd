#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/services/SoundClip.h"

namespace engine {

// Adds up a fixed set of voices, each playing one clip from its start to its
// end. Allocation-free, so it can run inside an audio callback.
class AudioMixer {
  public:
    static constexpr int kVoiceCount = 16;

    // Plays `clip` on `voice` from the start, replacing what it played. The
    // clip must outlive the playback.
    void Start(int voice, const SoundClip& clip);
    void Stop(int voice);
    [[nodiscard]] bool IsPlaying(int voice) const;

    // Writes the sum of the playing voices into `out` (clamped to [-1, 1]) and
    // moves them on by out.size() samples.
    void Mix(std::span<float> out);

  private:
    struct Voice {
        const SoundClip* clip = nullptr;
        std::size_t position = 0;
    };
    std::array<Voice, kVoiceCount> voices_{};
};

}  // namespace engine
