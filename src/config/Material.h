#pragma once

#include <glm/vec4.hpp>

// The look of a ball or pop: a base colour and the simple lit shading the renderer applies.
struct Material {
    glm::vec4 Color{1.0F};   // r, g, b, a in 0..1
    float Specular = 0.0F;   // strength of the highlight, 0..1
    float Shininess = 1.0F;  // highlight exponent, >= 1
    float Emission = 0.0F;   // share of the colour that glows unlit, 0..1
};
