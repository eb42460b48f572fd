#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <glm/vec4.hpp>

#include "engine/render/MeshShape.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Draws a generated mesh with a named material tinted by a colour. Drawn while the
// behaviour is enabled and its object active.
class MeshRenderer : public Behaviour {
  public:
    explicit MeshRenderer(MeshShape shape = {}, std::string material = {})
        : shape_(shape), material_(std::move(material)) {}

    MeshShape shape() const { return shape_; }
    void shape(MeshShape value) { shape_ = value; }
    // Name of a material of the game configuration.
    const std::string& material() const { return material_; }
    // Written into the name's own room: a pooled view renamed allocates nothing.
    void material(std::string_view value) { material_.assign(value); }
    glm::vec4 color() const { return color_; }
    void color(glm::vec4 value) { color_ = value; }

  private:
    MeshShape shape_;
    std::string material_;
    glm::vec4 color_{1.0F};
};

}  // namespace engine
