/*
 * Turns a hit point into the number of the struck face, using a small table of face counts and
 * angle offsets per shape. HitFace measures the signed angle in the x-z plane from the shape's
 * reference direction to the hit, brings it into 0 to 360 and finds the equal sector that holds
 * it. Sectors are counted up with the angle, but faces are numbered down.
 */
#include "level/pieces/ObstacleFaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/platform/Contract.h"

namespace {

struct Shape {
    int faces;
    float offset;
};

// Rectangle, Cylinder, Hexagon, Pentagon, Line.
constexpr std::array<Shape, ObstacleFaces::TypeCount> Shapes = {{
    {8, -67.5F},
    {8, -67.5F},
    {6, -30.0F},
    {5, -36.0F},
    {2, 0.0F},
}};

constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;
constexpr double MinLengthProduct = 1e-15;
// Rounding in the angle must not push a hit on a boundary into the later sector.
constexpr double BoundaryTolerance = 1e-9;

const Shape& ShapeOf(ObstacleType type) {
    // A negative type becomes a huge index in this cast, so the one upper bound catches both ends.
    const auto index = static_cast<std::size_t>(type);
    PC_ASSERT(index < Shapes.size(), "an obstacle type has a shape");
    return Shapes[index];
}

double Wrap360(double degrees) {
    // fmod keeps the sign of its input: -90 stays -90 here and becomes 270 below.
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

}  // namespace

int ObstacleFaces::FaceCount(ObstacleType type) {
    return ShapeOf(type).faces;
}

float ObstacleFaces::AngleOffset(ObstacleType type) {
    return ShapeOf(type).offset;
}

int ObstacleFaces::HitFace(ObstacleType type, float heading, const glm::vec3& centre,
                           const glm::vec3& hitPoint) {
    const Shape& shape = ShapeOf(type);
    const double reference = (shape.offset + Wrap360(heading)) / DegreesPerRadian;
    const double rx = std::cos(reference);
    const double rz = std::sin(reference);
    const double hx = static_cast<double>(hitPoint.x) - static_cast<double>(centre.x);
    const double hz = static_cast<double>(hitPoint.z) - static_cast<double>(centre.z);

    const double lengths = std::hypot(rx, rz) * std::hypot(hx, hz);
    double angle = 0.0;
    // A hit at the centre has no direction; it keeps angle 0 and so falls in the first sector.
    if (lengths >= MinLengthProduct) {
        // Rounding can push the cosine just past 1, where acos would give NaN, hence the clamp.
        angle = std::acos(std::clamp((rx * hx + rz * hz) / lengths, -1.0, 1.0)) * DegreesPerRadian;
    }
    // Counter-clockwise from the reference (x and z as the plane's first and second axes) is positive.
    const double signed_angle = rx * hz - rz * hx >= 0.0 ? angle : -angle;
    // Makes negative angles positive: -60 becomes 660 and then 300.
    const double w = std::fmod(signed_angle + 720.0, 360.0);

    const double sector = 360.0 / shape.faces;
    // For a hexagon at heading 0 the reference is at -30 degrees, so a hit straight along +x has w
    // = 30, lies in sector 1 (0 to 60) and gives face 5.
    for (int s = 1; s <= shape.faces; ++s) {
        if (static_cast<double>(s - 1) * sector - BoundaryTolerance <= w &&
            w <= static_cast<double>(s) * sector + BoundaryTolerance) {
            return shape.faces - s;
        }
    }
    return NoFace;
}
