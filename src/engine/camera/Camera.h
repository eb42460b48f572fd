#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/CameraState.h"
#include "engine/camera/Lens.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The camera the screen shows, looking along its transform's +z with +y up.
// Screen points are pixels with the origin at the bottom left, y up; the depth of a
// screen point is its distance in front of the camera along the view axis.
class Camera : public Behaviour {
  public:
    const Lens& lens() const { return lens_; }
    void lens(const Lens& value) { lens_ = value; }
    glm::vec2 screenSize() const { return screenSize_; }
    // Pixel size of the screen (both positive).
    void screenSize(glm::vec2 pixels);
    float aspect() const { return screenSize_.x / screenSize_.y; }
    // The screen shape (width over height) the scene was laid out for. A
    // narrower screen (a window made thinner, a phone turned) sees more above
    // and below instead of losing the sides, so everything laid out stays in
    // view; a wider one sees more at the sides. 0: the lens as it is.
    float layoutAspect() const { return layoutAspect_; }
    void layoutAspect(float value) { layoutAspect_ = value; }
    // The lens as drawn on this screen: widened as layoutAspect asks.
    Lens fittedLens() const;
    // Where an orthographic view widened for a narrower screen grows from: 0 keeps
    // its bottom edge and shows more above, 0.5 (the default) grows both ways.
    float widenAnchor() const { return widenAnchor_; }
    void widenAnchor(float value) { widenAnchor_ = value; }

    // Poses the camera's transform and takes the lens.
    void Apply(const CameraState& state);

    // World to the camera's view space (x right, y up, z forward).
    glm::mat4 viewMatrix() const;
    // View space to clip space, depth -1..1 from the near to the far plane.
    glm::mat4 projectionMatrix() const;

    // x, y in pixels; z the depth in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world_point) const;
    // The world point at a screen position (x, y pixels) and a depth z.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen_point) const;
    // From the near plane through the screen point into the scene, direction of unit length.
    Ray ScreenPointToRay(glm::vec2 screen_point) const;

  private:
    Lens lens_;
    glm::vec2 screenSize_{1080.0F, 1920.0F};
    float layoutAspect_ = 0.0F;
    float widenAnchor_ = 0.5F;

    // How far up the widened orthographic view's middle moves, in world units.
    float WidenShift(const Lens& fitted) const;
};

}  // namespace engine
