/*
 * Holds each solid in two forms: a Bullet convex shape for the simulation, and plain radius,
 * height and outline values that answer closest-point queries exactly. The factories fill the
 * unscaled base values and call Rebuild, which derives both forms from them and scale_; a later
 * change of scale runs it again. Closest solves a sphere directly and treats the other solids as a
 * flat section in (x, z) extruded along y. Distances are negative inside.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>

#include "engine/platform/Contract.h"

namespace engine {
namespace {

// Keeps Bullet's scaling invertible when a transform is scaled down to nothing.
constexpr float kMinScale = 1e-4F;
// Bullet's default margin, shrunk on thin shapes so it never exceeds them.
constexpr float kDefaultMargin = 0.04F;

// Zero counts as positive, so a point at mid-height is given the upper cap and never a zero
// normal.
float SignOf(float v) {
    return v < 0.0F ? -1.0F : 1.0F;
}

// Shoelace sum, positive for counter-clockwise outlines: the unit square from (0, 0) through (1,
// 0), (1, 1) and (0, 1) gives 2, and the reverse order gives -2.
float TwiceSignedArea(std::span<const glm::vec2> polygon) {
    float area = 0.0F;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// The exact geometry assumes what Bullet's hull would silently make of any polygon.
[[maybe_unused]] bool IsConvexCounterClockwise(std::span<const glm::vec2> polygon) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[(i + 1) % polygon.size()] - polygon[i];
        const glm::vec2 b = polygon[(i + 2) % polygon.size()] - polygon[(i + 1) % polygon.size()];
        // Corners in a straight line pass. A repeated corner does not, since its zero-length edge
        // has no direction for Rebuild to normalize.
        if (a == glm::vec2(0.0F) || a.x * b.y - a.y * b.x < 0.0F) {
            return false;
        }
    }
    return true;
}

}  // namespace

ColliderShape::ColliderShape(ColliderKind kind, std::unique_ptr<btConvexShape> bullet)
    : kind_(kind), bullet_(std::move(bullet)) {}

// Defaulted here, where btConvexShape is a complete type, as unique_ptr needs in order to delete
// it.
ColliderShape::ColliderShape(ColliderShape&&) noexcept = default;
ColliderShape& ColliderShape::operator=(ColliderShape&&) noexcept = default;
ColliderShape::~ColliderShape() = default;

ColliderShape ColliderShape::Box(glm::vec3 size) {
    PC_ASSERT(size.x > 0.0F && size.y > 0.0F && size.z > 0.0F, "a box has a volume");
    const glm::vec3 half = size * 0.5F;
    ColliderShape shape(ColliderKind::Box, std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
    shape.baseHalfExtents_ = half;
    // Counter-clockwise in (x, z), so edge normals point outwards.
    shape.basePolygon_ = {{-half.x, -half.z}, {half.x, -half.z}, {half.x, half.z}, {-half.x, half.z}};
    shape.Rebuild();
    return shape;
}

ColliderShape ColliderShape::Sphere(float radius) {
    PC_ASSERT(radius > 0.0F, "a shape has a size");
    ColliderShape shape(ColliderKind::Sphere, std::make_unique<btSphereShape>(radius));
    shape.baseRadius_ = radius;
    shape.Rebuild();
    return shape;
}

ColliderShape ColliderShape::Cylinder(float radius, float height) {
    PC_ASSERT(radius > 0.0F && height > 0.0F, "a cylinder has a volume");
    const float half_height = height * 0.5F;
    ColliderShape shape(ColliderKind::Cylinder,
                        std::make_unique<btCylinderShape>(btVector3(radius, half_height, radius)));
    shape.baseRadius_ = radius;
    // The radius fills x and z so that Rebuild can compare it with the half height when choosing a
    // margin.
    shape.baseHalfExtents_ = {radius, half_height, radius};
    shape.Rebuild();
    return shape;
}

ColliderShape ColliderShape::Prism(std::span<const glm::vec2> polygon, float height) {
    PC_ASSERT(polygon.size() >= 3 && height > 0.0F, "a prism has three corners and a height");
    const float twice_area = TwiceSignedArea(polygon);
    PC_ASSERT(twice_area != 0.0F, "a prism's outline has an area");
    std::vector<glm::vec2> corners(polygon.begin(), polygon.end());
    // Either winding is accepted, but edge normals point outwards only for a counter-clockwise
    // outline, so a clockwise one is reversed.
    if (twice_area < 0.0F) {
        std::reverse(corners.begin(), corners.end());
    }
    PC_ASSERT(IsConvexCounterClockwise(corners), "a prism's outline is convex and counter-clockwise");
    const float half_height = height * 0.5F;
    auto hull = std::make_unique<btConvexHullShape>();
    // The outline's y becomes z in space. Passing false puts off the bounds until all the points
    // are in, when recalcLocalAabb computes them once.
    for (const glm::vec2 c : corners) {
        hull->addPoint(btVector3(c.x, -half_height, c.y), false);
        hull->addPoint(btVector3(c.x, half_height, c.y), false);
    }
    hull->recalcLocalAabb();
    // A hull's margin lies outside its points; with none, Bullet sees the exact prism.
    hull->setMargin(0.0F);
    ColliderShape shape(ColliderKind::Prism, std::move(hull));
    // Only the height is read for a prism; its width lives in the outline.
    shape.baseHalfExtents_ = {0.0F, half_height, 0.0F};
    shape.basePolygon_ = std::move(corners);
    shape.Rebuild();
    return shape;
}

// A scale of (-2, 1, 0) becomes (2, 1, 0.0001). Positive factors preserve the outline's winding,
// and the lower limit keeps its edges from collapsing to zero length.
void ColliderShape::scale(glm::vec3 value) {
    scale_ = glm::max(glm::abs(value), glm::vec3(kMinScale));
    Rebuild();
}

// Starts from the base values each time, so repeated scaling does not accumulate. Spheres and
// cylinders must stay round, so the largest factor wins: a sphere of radius 0.5 scaled by (1, 2,
// 3) gets radius 1.5, and a cylinder uses the larger of x and z across.
void ColliderShape::Rebuild() {
    glm::vec3 effective = scale_;
    if (kind_ == ColliderKind::Sphere) {
        effective = glm::vec3(std::max({scale_.x, scale_.y, scale_.z}));
    } else if (kind_ == ColliderKind::Cylinder) {
        const float across = std::max(scale_.x, scale_.z);
        effective = {across, scale_.y, across};
    }
    bullet_->setLocalScaling(btVector3(effective.x, effective.y, effective.z));

    radius_ = baseRadius_ * effective.x;
    halfHeight_ = baseHalfExtents_.y * effective.y;
    polygon_.resize(basePolygon_.size());
    edgeNormals_.resize(basePolygon_.size());
    for (std::size_t i = 0; i < basePolygon_.size(); ++i) {
        polygon_[i] = basePolygon_[i] * glm::vec2(effective.x, effective.z);
    }
    for (std::size_t i = 0; i < polygon_.size(); ++i) {
        const glm::vec2 edge = polygon_[(i + 1) % polygon_.size()] - polygon_[i];
        // Turns the edge a quarter clockwise to face outwards: from (-1, -1) to (1, -1) the edge
        // is (2, 0) and the normal (0, -1). It is taken from the scaled corners because uneven
        // scaling changes the edges' angles.
        edgeNormals_[i] = glm::normalize(glm::vec2(edge.y, -edge.x));
    }
    if (kind_ == ColliderKind::Box || kind_ == ColliderKind::Cylinder) {
        const glm::vec3 half = baseHalfExtents_ * effective;
        const float thinnest = std::min({half.x, half.y, half.z});
        // A thinnest half extent of 0.5 keeps the margin of 0.04, while 0.02 lowers it to 0.01.
        bullet_->setMargin(std::min(kDefaultMargin, thinnest * 0.5F));
    }
}

ColliderShape::SurfacePoint ColliderShape::Closest(glm::vec3 local_point) const {
    if (kind_ == ColliderKind::Sphere) {
        const float length = glm::length(local_point);
        // The centre has no direction of its own, so up is chosen to avoid dividing by zero; the
        // distance there is -radius_.
        const glm::vec3 normal = length > 0.0F ? local_point / length : glm::vec3(0.0F, 1.0F, 0.0F);
        return {normal * radius_, normal, length - radius_};
    }
    return ClosestOfExtrusion(local_point);
}

// Takes (x, z) as a flat point and returns the nearest outline point, its outward normal and the
// signed distance.
ColliderShape::SectionPoint ColliderShape::ClosestInSection(glm::vec2 q) const {
    if (kind_ == ColliderKind::Cylinder) {
        const float length = glm::length(q);
        const glm::vec2 normal = length > 0.0F ? q / length : glm::vec2(1.0F, 0.0F);
        return {normal * radius_, normal, length - radius_};
    }
    // The polygon is convex: the largest edge-plane distance is the depth inside,
    // and outside the nearest edge or corner is found edge by edge.
    std::size_t deepest = 0;
    float largest = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < polygon_.size(); ++i) {
        const float s = glm::dot(edgeNormals_[i], q - polygon_[i]);
        if (s > largest) {
            largest = s;
            deepest = i;
        }
    }
    // Inside, the least negative distance marks the nearest edge. In a square of half width 1,
    // (0.5, 0) is -0.5 from the right edge and at least 1 deep from the rest, so the result is (1,
    // 0).
    if (largest <= 0.0F) {
        return {q - edgeNormals_[deepest] * largest, edgeNormals_[deepest], largest};
    }
    SectionPoint best;
    float best_squared = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < polygon_.size(); ++i) {
        const glm::vec2 a = polygon_[i];
        const glm::vec2 edge = polygon_[(i + 1) % polygon_.size()] - a;
        // Where q projects along the edge: 0 at its start, 1 at its end. For the same square and q
        // (2, 3), the right edge gives 2, so its end (1, 1) is the candidate.
        const float t = glm::dot(q - a, edge) / glm::dot(edge, edge);
        SectionPoint candidate;
        if (t > 0.0F && t < 1.0F) {
            // Inside the edge's own strip the edge plane gives an exact normal and distance.
            const float s = glm::dot(edgeNormals_[i], q - a);
            candidate = {q - edgeNormals_[i] * s, edgeNormals_[i], s};
        } else {
            const glm::vec2 corner = t <= 0.0F ? a : a + edge;
            const glm::vec2 offset = q - corner;
            const float length = glm::length(offset);
            candidate = {corner, length > 0.0F ? offset / length : edgeNormals_[i], length};
        }
        // Squared because a plane distance can be negative here, which would otherwise beat a
        // nearer edge.
        const float squared = candidate.distance * candidate.distance;
        if (squared < best_squared) {
            best_squared = squared;
            best = candidate;
        }
    }
    return best;
}

ColliderShape::SurfacePoint ColliderShape::ClosestOfExtrusion(glm::vec3 p) const {
    const SectionPoint section = ClosestInSection({p.x, p.z});
    const float side = SignOf(p.y);
    const float above = std::abs(p.y) - halfHeight_;
    // Beyond both the side and a cap, the rim is nearest. With half width and half height 1, (4,
    // 5, 0) gives rim (1, 1, 0), offset (3, 4, 0) and distance 5; both gaps being positive, the
    // length is never zero here.
    if (section.distance > 0.0F && above > 0.0F) {
        const glm::vec3 rim(section.point.x, side * halfHeight_, section.point.y);
        const glm::vec3 offset = p - rim;
        const float length = glm::length(offset);
        return {rim, offset / length, length};
    }
    // The point is level with the solid, so the nearest side point shares its height.
    if (section.distance > 0.0F) {
        return {{section.point.x, p.y, section.point.y},
                {section.normal.x, 0.0F, section.normal.y},
                section.distance};
    }
    // Past a cap, or inside and closer to a cap than to the side. At (0, 0.8, 0) in that solid the
    // cap is 0.2 away and the side 1, so the cap wins with -0.2; a tie goes to the side.
    if (above > 0.0F || -above < -section.distance) {
        return {{p.x, side * halfHeight_, p.z}, {0.0F, side, 0.0F}, above};
    }
    return {{section.point.x, p.y, section.point.y},
            {section.normal.x, 0.0F, section.normal.y},
            section.distance};
}

}  // namespace engine
