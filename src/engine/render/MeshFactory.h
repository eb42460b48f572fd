#pragma once

#include <span>

#include <glm/vec3.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/MeshShape.h"

namespace engine {

// How the side of a shape splits into blend-shape faces: `faces` equal sectors
// around the vertical axis, numbered clockwise (seen from above) from the
// sector that ends at `offsetDegrees`, angles measured from +x toward +z in the
// mesh's own space. No faces: the mesh does not dent.
struct FaceLayout {
    int faces = 0;
    float offsetDegrees = 0.0F;

    bool operator==(const FaceLayout&) const = default;
};

// Builds the unit meshes of every MeshKind (diameter, height and edge 1, centred
// on the origin; a ring and the ground plate lie flat).
class MeshFactory {
  public:
    // How far a fully weighted face pulls its middle toward the axis, as a share of the radius.
    static constexpr float kDentDepth = 0.3F;
    static constexpr int kMaxFaces = 8;
    // Spheres and cylinders come in levels of detail, 0 the finest; the others in one.
    static constexpr int kDetailLevels = 3;

    // `detail` (0 .. kDetailLevels - 1) thins the segments of a round kind.
    [[nodiscard]] static MeshData Build(const MeshShape& shape, const FaceLayout& layout = {},
                                        int detail = 0);
    [[nodiscard]] static bool HasDetailLevels(MeshKind kind);
    // The coarsest level whose outline stays within a fraction of a pixel of a
    // true circle this many pixels in radius.
    [[nodiscard]] static int DetailFor(MeshKind kind, float pixel_radius);
    // The face a point of the side at this angle (degrees, +x toward +z) belongs
    // to, and how strongly that face's weight moves it.
    [[nodiscard]] static MeshVertex Classify(glm::vec3 position, const FaceLayout& layout);
    // Where a vertex ends up under face weights of 0..100 (one per face): the
    // same displacement the vertex shader applies.
    [[nodiscard]] static glm::vec3 DentedPosition(const MeshVertex& vertex, std::span<const float> weights);
};

}  // namespace engine
