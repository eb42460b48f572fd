#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// One vertex of a generated mesh. `face` is the blend-shape face the vertex
// belongs to (-1: none) and `dent` how far that face's weight pulls it in
// (0 at the face's edges, 1 at its middle).
struct MeshVertex {
    glm::vec3 position{0.0F};
    glm::vec3 normal{0.0F, 1.0F, 0.0F};
    float face = -1.0F;
    float dent = 0.0F;
};

// Triangles of a generated mesh, counter-clockwise seen from outside.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
