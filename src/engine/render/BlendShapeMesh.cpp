/*
 * Keeps one weight per side face in a vector whose length is the face count, and passes each
 * access by face number through one range check.
 */
#include "engine/render/BlendShapeMesh.h"

#include <algorithm>

#include "engine/platform/Contract.h"

namespace engine {

// The weights are sized before the body's assertion runs, so the count is raised to 1 here: a
// negative one would turn into a huge size.
BlendShapeMesh::BlendShapeMesh(int faceCount, std::string material)
    : weights_(static_cast<std::size_t>(std::max(faceCount, 1)), 0.0F),
      material_(std::move(material)),
      shape_(MeshShape::Prism(faceCount)) {
    PC_ASSERT(faceCount >= 1, "a prism needs at least one face");
}

std::size_t BlendShapeMesh::CheckedFace(int face) const {
    PC_ASSERT(face >= 0 && face < faceCount(), "Blend shape face " + std::to_string(face) +
                                                   " is outside 0.." + std::to_string(faceCount() - 1));
    return static_cast<std::size_t>(face);
}

float BlendShapeMesh::GetBlendShapeWeight(int face) const {
    return weights_[CheckedFace(face)];
}

void BlendShapeMesh::SetBlendShapeWeight(int face, float weight) {
    weights_[CheckedFace(face)] = std::clamp(weight, 0.0F, 100.0F);
}

}  // namespace engine
