#pragma once

#include <optional>

#include <glm/vec3.hpp>

namespace engine {

class ColliderShape;

// The exact first contact of a sphere moving in a straight line with one collider
// shape, all in the shape's own frame. The shape is taken as it is, with sharp
// edges and corners, so a path that passes within the radius of a corner touches
// it and one that passes beyond it does not. A radius of 0 makes it a ray test.
class ShapeSweep {
  public:
    // A sphere that starts this deep or less in a shape still counts as touching
    // it, so a ball resting against a wall does not slip through.
    static constexpr float kStartOverlapTolerance = 1e-4F;

    struct Contact {
        // How far the sphere's centre moved to the contact.
        float distance = 0.0F;
        // On the shape's surface, with the outward surface normal there.
        glm::vec3 point{0.0F};
        glm::vec3 normal{0.0F, 1.0F, 0.0F};
    };

    // How far the sphere moves to its first contact; FirstContact without the contact.
    [[nodiscard]] static std::optional<float> Distance(const ColliderShape& shape, glm::vec3 origin,
                                                       glm::vec3 direction, float radius, float maxDistance);

    // First contact of the sphere moved from origin along the unit direction for at
    // most maxDistance. None when it never comes within radius of the shape, when it
    // starts deeper in the shape than the tolerance, or when it starts touching the
    // shape and moves away from it or along it.
    [[nodiscard]] static std::optional<Contact> FirstContact(const ColliderShape& shape, glm::vec3 origin,
                                                             glm::vec3 direction, float radius,
                                                             float maxDistance);
};

}  // namespace engine
