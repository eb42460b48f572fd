#pragma once

#include <array>
#include <cstddef>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

// Chevrons sliding along a band's length, so that a player sees at a glance
// which way it runs and how it changes a ball: quick warm ones on a band that
// speeds balls up, slow cool ones on a band that slows them down. They grow in
// at one end and shrink away at the other.
class BandChevrons final : public engine::Behaviour {
  public:
    static constexpr std::size_t kMostChevrons = 8;
    using Chevrons = std::array<engine::MeshRenderer*, kMostChevrons>;

    // chevrons: children of this object (the band's), each a chevron mesh.
    explicit BandChevrons(const Chevrons& chevrons) : chevrons_(chevrons) {}

    // Lays the row out along the longer side of a band of this size.
    void Fit(glm::vec3 bandScale, bool fast);
    void Update() override;

    [[nodiscard]] std::size_t count() const { return count_; }
    [[nodiscard]] float speed() const { return speed_; }

  private:
    void Place();

    Chevrons chevrons_;
    glm::vec3 bandScale_{1.0F};
    bool alongX_ = false;
    std::size_t count_ = 0;
    float spacing_ = 1.0F;
    float size_ = 0.0F;  // world units across a chevron
    float speed_ = 0.0F;
    float travelled_ = 0.0F;
};
