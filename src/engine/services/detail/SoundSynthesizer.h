#pragma once

#include <span>
#include <string>

#include "engine/services/SoundClip.h"

namespace engine {

// Makes the game's short sounds in code, so no sound files are shipped. Every
// sound rises from silence and falls back to it, with no jump at either end.
class SoundSynthesizer {
  public:
    static constexpr int kSampleRate = 48000;

    // One note of a tune: when it starts, its pitch and how long it rings.
    struct Note {
        float start;      // seconds into the sound
        float frequency;  // Hz
        float seconds;
    };

    // A clean tone with a soft attack and a quick fade: picking up, putting down.
    [[nodiscard]] static SoundClip Blip(std::string name, float frequency, float seconds);
    // A tone that drops an octave with a puff of noise: something bursting.
    [[nodiscard]] static SoundClip Pop(std::string name, float frequency, float seconds);
    // A tone gliding from one pitch to another: two things becoming one.
    [[nodiscard]] static SoundClip Glide(std::string name, float from, float to, float seconds);
    // Bell-like notes that ring over each other: coins spent, a level's end.
    [[nodiscard]] static SoundClip Tune(std::string name, std::span<const Note> notes);
};

}  // namespace engine
