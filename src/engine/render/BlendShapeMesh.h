#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/MeshShape.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A prism whose side faces dent inward by a blend weight each, 0 (flat) to 100 (full).
class BlendShapeMesh : public Behaviour {
  public:
    // A prism of faceCount side faces (at least 1).
    explicit BlendShapeMesh(int faceCount, std::string material = {});

    int faceCount() const { return static_cast<int>(weights_.size()); }
    // Throws std::out_of_range for a face outside 0..faceCount-1.
    float GetBlendShapeWeight(int face) const;
    // Clamped to 0..100; throws std::out_of_range for a face outside 0..faceCount-1.
    void SetBlendShapeWeight(int face, float weight);

    // The shape whose side the faces divide (a prism of faceCount sides unless set).
    MeshShape shape() const { return shape_; }
    void shape(MeshShape value) { shape_ = value; }
    // Where face numbering starts: faces run clockwise, seen from above, from the
    // face that ends at this angle (degrees from +x toward +z in the mesh's own space).
    float faceOffset() const { return faceOffset_; }
    void faceOffset(float degrees) { faceOffset_ = degrees; }
    std::span<const float> weights() const { return weights_; }

    const std::string& material() const { return material_; }
    void material(std::string value) { material_ = std::move(value); }
    glm::vec4 color() const { return color_; }
    void color(glm::vec4 value) { color_ = value; }

  private:
    std::size_t CheckedFace(int face) const;

    std::vector<float> weights_;
    std::string material_;
    MeshShape shape_;
    float faceOffset_ = 0.0F;
    glm::vec4 color_{1.0F};
};

}  // namespace engine
