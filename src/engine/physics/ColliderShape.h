#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/ColliderKind.h"

class btConvexShape;

namespace engine {

// The exact geometry of one collider in its own frame (scale applied, no rotation
// or translation), together with the matching Bullet shape for the broad phase,
// casts and rigid bodies. Queries refine Bullet's answers against this geometry,
// so flat faces give exact distances and normals.
class ColliderShape {
  public:
    // Closest surface point to a query point, in the shape's frame.
    struct SurfacePoint {
        glm::vec3 point{0.0F};
        // Outward normal of the surface at point; exact on flat faces.
        glm::vec3 normal{0.0F, 1.0F, 0.0F};
        // Signed distance from the query point to the surface, negative inside.
        float distance = 0.0F;
    };

    // size: full extents. Every dimension must be positive.
    static ColliderShape Box(glm::vec3 size);
    static ColliderShape Sphere(float radius);
    // Stands along y; height is the full height.
    static ColliderShape Cylinder(float radius, float height);
    // A convex polygon in the x–z plane (x, z pairs, either winding, at least three
    // corners) extruded along y by height, centred on y = 0.
    static ColliderShape Prism(std::span<const glm::vec2> polygon, float height);

    ColliderShape(ColliderShape&&) noexcept;
    ColliderShape& operator=(ColliderShape&&) noexcept;
    ~ColliderShape();

    ColliderKind kind() const { return kind_; }

    // Applies a world scale. Spheres take the largest component, cylinders the
    // larger of x and z for the radius; components are taken by magnitude and
    // kept above a tiny minimum so a shape scaled to nothing stays valid.
    void scale(glm::vec3 value);
    glm::vec3 scale() const { return scale_; }

    SurfacePoint Closest(glm::vec3 local_point) const;

    // The scaled geometry: the radius of a sphere or cylinder, the half height of an
    // extruded shape, and a box's or prism's cross-section (counter-clockwise corners
    // in x–z with the outward normal of the edge from each corner to the next).
    float radius() const { return radius_; }
    float halfHeight() const { return halfHeight_; }
    std::span<const glm::vec2> polygon() const { return polygon_; }
    std::span<const glm::vec2> edgeNormals() const { return edgeNormals_; }

    btConvexShape& bulletShape() const { return *bullet_; }

  private:
    // Closest point of the cross-section in the x–z plane, packed as a 2D answer.
    struct SectionPoint {
        glm::vec2 point{0.0F};
        glm::vec2 normal{1.0F, 0.0F};
        float distance = 0.0F;
    };

    ColliderShape(ColliderKind kind, std::unique_ptr<btConvexShape> bullet);
    void Rebuild();
    SectionPoint ClosestInSection(glm::vec2 q) const;
    SurfacePoint ClosestOfExtrusion(glm::vec3 p) const;

    ColliderKind kind_;
    std::unique_ptr<btConvexShape> bullet_;
    glm::vec3 scale_{1.0F};
    // Unscaled dimensions.
    glm::vec3 baseHalfExtents_{0.0F};
    float baseRadius_ = 0.0F;
    std::vector<glm::vec2> basePolygon_;
    // Scaled geometry used by Closest.
    float radius_ = 0.0F;
    float halfHeight_ = 0.0F;
    std::vector<glm::vec2> polygon_;
    std::vector<glm::vec2> edgeNormals_;
};

}  // namespace engine
