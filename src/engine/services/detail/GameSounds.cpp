#include "engine/services/detail/GameSounds.h"

#include <array>

#include "engine/services/detail/SoundSynthesizer.h"

namespace engine {

std::vector<SoundClip> GameSounds::Make() {
    using Note = SoundSynthesizer::Note;
    // Coins changing hands: two quick high bells.
    constexpr std::array<Note, 2> purchase{{{0.0f, 1319.0f, 0.12f}, {0.06f, 1976.0f, 0.22f}}};
    // A rising major arpeggio that rings on.
    constexpr std::array<Note, 4> complete{
        {{0.0f, 523.0f, 0.3f}, {0.1f, 659.0f, 0.3f}, {0.2f, 784.0f, 0.35f}, {0.3f, 1047.0f, 0.6f}}};
    // Three falling notes, slower and lower.
    constexpr std::array<Note, 3> fail{{{0.0f, 392.0f, 0.3f}, {0.18f, 330.0f, 0.3f}, {0.36f, 262.0f, 0.55f}}};
    std::vector<SoundClip> sounds;
    sounds.push_back(SoundSynthesizer::Blip("Sound01", 660.0f, 0.09f));  // a pop picked up or put down
    sounds.push_back(SoundSynthesizer::Pop("Sound02", 520.0f, 0.16f));   // a ball turning into a pop
    sounds.push_back(SoundSynthesizer::Glide("Sound03", 440.0f, 880.0f, 0.25f));  // two pops merging
    sounds.push_back(SoundSynthesizer::Tune("PurchaseSound", purchase));
    sounds.push_back(SoundSynthesizer::Tune("CompleteSound", complete));
    sounds.push_back(SoundSynthesizer::Tune("LevelFailSound", fail));
    return sounds;
}

}  // namespace engine
