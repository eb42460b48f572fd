#pragma once

#include <string>

#include "engine/services/SoundClip.h"

namespace engine {

// Makes the game's short sounds in code, so no sound files are shipped.
class SoundSynthesizer {
  public:
    static constexpr int kSampleRate = 48000;

    // A clean tone with a soft attack and a quick fade: picking up, putting down.
    [[nodiscard]] static SoundClip Blip(std::string name, float frequency, float seconds);
    // A tone that drops an octave with a puff of noise: something bursting.
    [[nodiscard]] static SoundClip Pop(std::string name, float frequency, float seconds);
    // A tone gliding from one pitch to another: two things becoming one.
    [[nodiscard]] static SoundClip Glide(std::string name, float from, float to, float seconds);
};

}  // namespace engine
