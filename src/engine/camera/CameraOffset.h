#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

// An extension of the virtual camera on the same object: shifts its final position
// by an offset given in the camera's own axes (x right, y up, z forward).
class CameraOffset : public Behaviour {
  public:
    glm::vec3 offset() const { return offset_; }
    void offset(glm::vec3 value) { offset_ = value; }

  private:
    glm::vec3 offset_{0.0F};
};

}  // namespace engine
