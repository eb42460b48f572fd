#pragma once

#include <array>
#include <cstddef>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

// A fading trail behind a moving object; drawn while enabled. After every frame
// it remembers where its object was, so the renderer can draw the path of the
// last lifetime() seconds, widest and most opaque at the object.
class TrailRenderer : public Behaviour {
  public:
    struct Sample {
        glm::vec3 position{0.0F};
        float time = 0.0F;
    };
    static constexpr std::size_t kCapacity = 32;

    glm::vec4 color() const { return color_; }
    void color(glm::vec4 value) { color_ = value; }
    // Seconds a point of the trail lives.
    float lifetime() const { return lifetime_; }
    void lifetime(float seconds) { lifetime_ = seconds; }
    float width() const { return width_; }
    void width(float value) { width_ = value; }

    // The remembered points, newest first (at most kCapacity).
    std::size_t sampleCount() const { return count_; }
    const Sample& sample(std::size_t newest_first) const;
    // Forgets the path, so a reused object does not trail from where it was last shown.
    void Clear() { count_ = 0; }

    void OnEnable() override { Clear(); }
    void LateUpdate() override;

  private:
    glm::vec4 color_{1.0F};
    float lifetime_ = 0.3F;
    float width_ = 0.2F;
    std::array<Sample, kCapacity> samples_{};
    std::size_t newest_ = 0;
    std::size_t count_ = 0;
};

}  // namespace engine
