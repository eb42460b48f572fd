#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/services/Audio.h"

namespace engine {

// A scene object's sound: plays one named sound, and falls silent when its
// object is deactivated (returned to a pool) or destroyed.
class AudioSource final : public Behaviour {
  public:
    AudioSource(Audio& audio, std::string soundName) : audio_(audio), soundName_(std::move(soundName)) {}

    const std::string& soundName() const { return soundName_; }
    void soundName(std::string value) { soundName_ = std::move(value); }
    // 0 (silent) to 1 (the sound as made); applies from the next Play.
    float volume() const { return volume_; }
    void volume(float value) { volume_ = value; }

    // Starts the sound from its beginning (stopping this source's previous playback).
    void Play();
    void Stop();
    [[nodiscard]] bool isPlaying() const { return audio_.IsPlaying(voice_); }

    void OnDisable() override { Stop(); }

  private:
    Audio& audio_;
    std::string soundName_;
    float volume_ = 1.0f;
    Audio::Voice voice_;
};

}  // namespace engine
