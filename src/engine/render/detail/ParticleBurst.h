#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList.h"

namespace engine {

// The burst an emitter plays: sparks flung out from its object that slow down,
// shrink and fade. Every spark is a fixed function of its number and the time
// since Play, so the effect needs no state and looks the same on every run.
class ParticleBurst {
  public:
    // How many sparks, and the life of the longest, in seconds.
    struct Shape {
        int count = 28;
        float longestLife = 0.9F;
    };

    // Appends the sparks alive `seconds` after Play (none after the longest life).
    // `right` and `forward` span the plane the sparks fly in.
    static void Append(const Shape& shape, glm::vec3 origin, glm::vec3 right, glm::vec3 forward, float scale,
                       float seconds, glm::vec4 color, std::vector<SpotInstance>& out);
};

}  // namespace engine
