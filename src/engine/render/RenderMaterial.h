#pragma once

#include <glm/vec4.hpp>

namespace engine {

// How a surface takes the light: a base colour, a highlight and a glow.
struct RenderMaterial {
    glm::vec4 color{1.0F};
    float specular = 0.0F;   // strength of the highlight, 0..1
    float shininess = 1.0F;  // highlight exponent
    float emission = 0.0F;   // share of the colour shown unlit, 0..1
};

}  // namespace engine
