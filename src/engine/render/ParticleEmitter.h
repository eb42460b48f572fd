#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

// A particle effect: the renderer emits while it plays, from playTime() on.
class ParticleEmitter : public Behaviour {
  public:
    explicit ParticleEmitter(std::string material = {}) : material_(std::move(material)) {}

    // Starts again from the beginning, also when already playing.
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Seconds of scaled time since the last Play.
    float playTime() const { return playTime_; }

    glm::vec4 startColor() const { return startColor_; }
    void startColor(glm::vec4 value) { startColor_ = value; }
    const std::string& material() const { return material_; }
    // Written into the name's own room: a pooled emitter renamed allocates nothing.
    void material(std::string_view value) { material_.assign(value); }
    // How many sparks a burst flings out and how long the longest lives, in seconds.
    int sparkCount() const { return sparkCount_; }
    float sparkLife() const { return sparkLife_; }
    void sparks(int count, float life) {
        sparkCount_ = count;
        sparkLife_ = life;
    }

    void Update() override;

  private:
    std::string material_;
    glm::vec4 startColor_{1.0F};
    float playTime_ = 0.0F;
    int sparkCount_ = 28;
    float sparkLife_ = 0.9F;
    bool playing_ = false;
};

}  // namespace engine
