#include "engine/physics/detail/ShapeSweep.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/physics/ColliderShape.h"

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Squared direction lengths this small count as no motion along those axes.
constexpr float kParallel = 1e-12F;
// A flat face accepts an entry this far outside its own outline: on the seam
// between a face and a rounded edge both answers agree to far below float noise,
// and one of the two always takes the contact.
constexpr float kSeam = 1e-5F;
// Newton steps onto the curved rim of a cylinder, for paths that are not level.
constexpr int kRimSteps = 32;
constexpr float kRimTolerance = 1e-6F;

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The entering root (centre − half) / scale of a path that starts outside the reach,
// or none when the path left the reach before it started. Judged by the leaving root,
// so float noise on an entry right at the start cannot turn it away.
std::optional<float> Entering(float centre, float half, float scale) {
    if (centre + half < 0.0F) {
        return std::nullopt;
    }
    return (centre - half) / scale;
}

// Parameter where the 2D line p + t v first comes within radius of the origin.
std::optional<float> EnterCircle(glm::vec2 p, glm::vec2 v, float radius) {
    const float a = glm::dot(v, v);
    if (a <= kParallel) {
        return std::nullopt;
    }
    // a r² − (p × v)² is b² − a c without its cancellation on grazing lines.
    const float cross = Cross(p, v);
    const float discriminant = a * radius * radius - cross * cross;
    if (discriminant < 0.0F) {
        return std::nullopt;
    }
    return Entering(-glm::dot(p, v), std::sqrt(discriminant), a);
}

// The same in 3D for a unit direction d.
std::optional<float> EnterSphere(glm::vec3 p, glm::vec3 d, float radius) {
    const glm::vec3 cross = glm::cross(p, d);
    const float discriminant = radius * radius - glm::dot(cross, cross);
    if (discriminant < 0.0F) {
        return std::nullopt;
    }
    return Entering(-glm::dot(p, d), std::sqrt(discriminant), 1.0F);
}

// First approach of p + t d within radius of the segment from a along the unit
// axis for length, where the nearest point is inside the segment (its ends are
// corners, tested on their own).
std::optional<float> EnterSegment(glm::vec3 p, glm::vec3 d, glm::vec3 a, glm::vec3 axis, float length,
                                  float radius) {
    const glm::vec3 offset = p - a;
    const glm::vec3 w = offset - glm::dot(offset, axis) * axis;
    const glm::vec3 v = d - glm::dot(d, axis) * axis;
    const float vv = glm::dot(v, v);
    if (vv <= kParallel) {
        return std::nullopt;
    }
    const glm::vec3 cross = glm::cross(w, v);
    const float discriminant = vv * radius * radius - glm::dot(cross, cross);
    if (discriminant < 0.0F) {
        return std::nullopt;
    }
    const std::optional<float> t = Entering(-glm::dot(w, v), std::sqrt(discriminant), vv);
    if (!t) {
        return std::nullopt;
    }
    const float along = glm::dot(offset + d * *t, axis);
    if (along < 0.0F || along > length) {
        return std::nullopt;
    }
    return t;
}

// The moving sphere in the shape's frame, and the part of its path that lies in
// the shape's outline grown by the radius (a lower bound of the contact).
struct Path {
    glm::vec3 origin;
    glm::vec3 direction;
    float radius;
    float enter;
    float exit;

    glm::vec3 At(float t) const { return origin + direction * t; }
};

// The answer for a sphere that starts within its radius of the shape: skipped when
// it is sunk deeper than the tolerance; otherwise a contact at once if it presses
// on, none if it leaves or slides along.
std::optional<float> StartContact(const ColliderShape::SurfacePoint& start, glm::vec3 direction,
                                  float radius) {
    if (start.distance < radius - ShapeSweep::kStartOverlapTolerance) {
        return std::nullopt;
    }
    return glm::dot(start.normal, direction) < 0.0F ? std::optional<float>(0.0F) : std::nullopt;
}

bool InsidePolygon(const ColliderShape& shape, glm::vec2 q) {
    const auto corners = shape.polygon();
    const auto normals = shape.edgeNormals();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (glm::dot(normals[i], q - corners[i]) > kSeam) {
            return false;
        }
    }
    return true;
}

bool AlongEdge(const ColliderShape& shape, std::size_t edge, glm::vec2 q) {
    const auto corners = shape.polygon();
    const glm::vec2 a = corners[edge];
    const glm::vec2 along = corners[(edge + 1) % corners.size()] - a;
    const float length = glm::length(along);
    const float s = glm::dot(q - a, along) / length;
    return s >= -kSeam && s <= length + kSeam;
}

// The contact on the sharp edges and corners of a box or prism: the nearest of the
// vertical edges, and of the rim edges and corners at either end the path reaches.
std::optional<float> EnterPolygonEdges(const ColliderShape& shape, const Path& path) {
    const auto corners = shape.polygon();
    const float h = shape.halfHeight();
    const float r = path.radius;
    const glm::vec3 o = path.origin;
    const glm::vec3 d = path.direction;
    const glm::vec2 q{o.x, o.z};
    const glm::vec2 v{d.x, d.z};
    float best = kInfinity;
    for (const glm::vec2 corner : corners) {
        const std::optional<float> t = EnterCircle(q - corner, v, r);
        if (t && *t < best && std::abs(o.y + d.y * *t) <= h) {
            best = *t;
        }
    }
    const float y_enter = o.y + d.y * path.enter;
    const float y_exit = o.y + d.y * path.exit;
    for (const float side : {-1.0F, 1.0F}) {
        const float end = side * h;
        // The rim at this end is in reach only where the path comes within r of its height.
        if (side * std::max(side * y_enter, side * y_exit) < side * end - r) {
            continue;
        }
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const glm::vec2 a = corners[i];
            const glm::vec2 edge = corners[(i + 1) % corners.size()] - a;
            const float length = glm::length(edge);
            const glm::vec3 start(a.x, end, a.y);
            std::optional<float> t =
                EnterSegment(o, d, start, glm::vec3(edge.x, 0.0F, edge.y) / length, length, r);
            if (t && *t < best) {
                best = *t;
            }
            t = EnterSphere(o - start, d, r);
            if (t && *t < best) {
                best = *t;
            }
        }
    }
    return best <= path.exit ? std::optional<float>(best) : std::nullopt;
}

// The contact on the curved rim of a cylinder, where side and cap meet.
std::optional<float> EnterCylinderRim(const ColliderShape& shape, const Path& path) {
    const glm::vec3 o = path.origin;
    const glm::vec3 d = path.direction;
    if (d.y * d.y <= kParallel) {
        // A level path cuts the rounded rim in a circle.
        const float above = std::abs(o.y) - shape.halfHeight();
        const float reach = path.radius * path.radius - above * above;
        if (above <= 0.0F || reach < 0.0F) {
            return std::nullopt;
        }
        const std::optional<float> t = EnterCircle({o.x, o.z}, {d.x, d.z}, shape.radius() + std::sqrt(reach));
        return t && *t <= path.exit ? t : std::nullopt;
    }
    // The distance along a line to a convex solid is convex, so Newton's steps from
    // below the contact climb to it without passing it.
    float t = path.enter;
    for (int step = 0; step < kRimSteps; ++step) {
        const ColliderShape::SurfacePoint at = shape.Closest(path.At(t));
        const float gap = at.distance - path.radius;
        if (gap <= kRimTolerance) {
            return t;
        }
        const float slope = glm::dot(at.normal, d);
        if (slope >= 0.0F) {
            return std::nullopt;
        }
        t -= gap / slope;
        if (t > path.exit) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Clips the path to the outline grown by the radius and takes the contact on a flat
// face when the entry lies over that face, otherwise on the edges and corners.
std::optional<float> EnterExtrusion(const ColliderShape& shape, Path path) {
    const float h = shape.halfHeight();
    const float r = path.radius;
    const glm::vec3 o = path.origin;
    const glm::vec3 d = path.direction;
    enum class Face { None, Side, Cap };
    Face face = Face::None;
    std::size_t side = 0;
    if (d.y * d.y <= kParallel) {
        if (std::abs(o.y) > h + r) {
            return std::nullopt;
        }
    } else {
        const float below = (-(h + r) - o.y) / d.y;
        const float above = ((h + r) - o.y) / d.y;
        if (std::min(below, above) > path.enter) {
            path.enter = std::min(below, above);
            face = Face::Cap;
        }
        path.exit = std::min(path.exit, std::max(below, above));
    }
    const glm::vec2 q{o.x, o.z};
    const glm::vec2 v{d.x, d.z};
    if (shape.kind() == ColliderKind::Cylinder) {
        const float grown = shape.radius() + r;
        const float a = glm::dot(v, v);
        if (a <= kParallel) {
            if (glm::dot(q, q) > grown * grown) {
                return std::nullopt;
            }
        } else {
            const float cross = Cross(q, v);
            const float discriminant = a * grown * grown - cross * cross;
            if (discriminant < 0.0F) {
                return std::nullopt;
            }
            const float root = std::sqrt(discriminant);
            const float near = (-glm::dot(q, v) - root) / a;
            if (near > path.enter) {
                path.enter = near;
                face = Face::Side;
            }
            path.exit = std::min(path.exit, (-glm::dot(q, v) + root) / a);
        }
    } else {
        const auto corners = shape.polygon();
        const auto normals = shape.edgeNormals();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // Inside this edge's grown plane while dot(n, q + t v) <= dot(n, a) + r.
            const float room = glm::dot(normals[i], corners[i] - q) + r;
            const float rate = glm::dot(normals[i], v);
            if (rate * rate <= kParallel) {
                if (room < 0.0F) {
                    return std::nullopt;
                }
                continue;
            }
            const float t = room / rate;
            if (rate > 0.0F) {
                path.exit = std::min(path.exit, t);
            } else if (t > path.enter) {
                path.enter = t;
                face = Face::Side;
                side = i;
            }
        }
    }
    if (path.enter > path.exit || path.exit < 0.0F) {
        return std::nullopt;
    }
    if (path.enter <= 0.0F) {
        // Only a start within the grown outline can touch the shape already.
        const ColliderShape::SurfacePoint start = shape.Closest(o);
        if (start.distance <= r) {
            return StartContact(start, d, r);
        }
        path.enter = 0.0F;
        face = Face::None;
    }
    const glm::vec3 entry = path.At(path.enter);
    const glm::vec2 across{entry.x, entry.z};
    const bool cylinder = shape.kind() == ColliderKind::Cylinder;
    if (face == Face::Side && std::abs(entry.y) <= h + kSeam &&
        (cylinder || AlongEdge(shape, side, across))) {
        return path.enter;
    }
    if (face == Face::Cap &&
        (cylinder ? glm::length(across) <= shape.radius() + kSeam : InsidePolygon(shape, across))) {
        return path.enter;
    }
    return cylinder ? EnterCylinderRim(shape, path) : EnterPolygonEdges(shape, path);
}

std::optional<float> ContactDistance(const ColliderShape& shape, glm::vec3 origin, glm::vec3 direction,
                                     float radius, float maxDistance) {
    std::optional<float> t;
    if (shape.kind() == ColliderKind::Sphere) {
        const ColliderShape::SurfacePoint start = shape.Closest(origin);
        if (start.distance <= radius) {
            return StartContact(start, direction, radius);
        }
        t = EnterSphere(origin, direction, shape.radius() + radius);
    } else {
        t = EnterExtrusion(shape, Path{origin, direction, radius, -kInfinity, maxDistance});
    }
    if (!t || *t > maxDistance) {
        return std::nullopt;
    }
    // Float noise can put a contact that starts just outside the reach a hair before
    // the start; the sphere has not moved yet.
    return std::max(*t, 0.0F);
}

}  // namespace

std::optional<float> ShapeSweep::Distance(const ColliderShape& shape, glm::vec3 origin, glm::vec3 direction,
                                          float radius, float maxDistance) {
    return ContactDistance(shape, origin, direction, radius, maxDistance);
}

std::optional<ShapeSweep::Contact> ShapeSweep::FirstContact(const ColliderShape& shape, glm::vec3 origin,
                                                            glm::vec3 direction, float radius,
                                                            float maxDistance) {
    const std::optional<float> distance = Distance(shape, origin, direction, radius, maxDistance);
    if (!distance) {
        return std::nullopt;
    }
    const ColliderShape::SurfacePoint at = shape.Closest(origin + direction * *distance);
    return Contact{*distance, at.point, at.normal};
}

}  // namespace engine
