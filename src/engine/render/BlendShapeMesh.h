#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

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

    const std::string& material() const { return material_; }
    void material(std::string value) { material_ = std::move(value); }
    glm::vec4 color() const { return color_; }
    void color(glm::vec4 value) { color_ = value; }

  private:
    std::size_t CheckedFace(int face) const;

    std::vector<float> weights_;
    std::string material_;
    glm::vec4 color_{1.0F};
};

}  // namespace engine
