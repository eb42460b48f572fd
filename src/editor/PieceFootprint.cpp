/*
 * Computes the outlines of a piece seen from above and tests points against them. The constructor
 * picks the OutlinesOf overload for the piece's kind; it builds a shape around the origin, and
 * Placed turns it, moves it and drops the height. Contains then works on these stored board
 * points, so a piece that has changed needs a new footprint. RingPlaces gives the ring's obstacle
 * centres to the outlines and to outside callers alike.
 */
#include "editor/PieceFootprint.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/EulerAngles.h"
#include "level/pieces/PieceShape.h"

namespace {

// Sides of the polygon that stands in for a circle; a ring's path, being larger, gets twice as
// many.
constexpr int RoundSides = 24;
constexpr float FanReach = 0.5F;  // the blades' length at scale 1

// A local outline placed on the board at `position`, turned by `rotation`.
PieceFootprint::Outline Placed(const std::vector<glm::vec2>& local, glm::vec3 position, glm::vec3 rotation,
                               bool closed = true) {
    const glm::quat turn = engine::EulerAngles::ToQuaternion(rotation);
    PieceFootprint::Outline outline{{}, closed};
    outline.points.reserve(local.size());
    for (const glm::vec2 point : local) {
        // The second coordinate of a local point is the board's z. The turn is made in three
        // dimensions and the height left out afterwards, so a tilted piece gives its projection
        // onto the board.
        const glm::vec3 world = position + turn * glm::vec3(point.x, 0.0F, point.y);
        outline.points.emplace_back(world.x, world.z);
    }
    return outline;
}

std::vector<glm::vec2> Box(float width, float length) {
    const float x = width * 0.5F;
    const float z = length * 0.5F;
    // The corners run around the box in order; listed otherwise, the edges would cross.
    return {{-x, -z}, {x, -z}, {x, z}, {-x, z}};
}

// The first corner lies on the x axis and the rest follow at equal angles: six sides give 0, 60,
// 120 degrees and so on.
std::vector<glm::vec2> Polygon(int sides, float radius) {
    std::vector<glm::vec2> points;
    points.reserve(static_cast<std::size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        const float angle =
            2.0F * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

std::vector<glm::vec2> ObstacleShape(ObstacleType type) {
    const float radius = PieceShape::ObstacleWidth * 0.5F;
    switch (type) {
        case ObstacleType::Rectangle:
            return Box(PieceShape::ObstacleWidth, PieceShape::ObstacleWidth);
        case ObstacleType::Cylinder:
            return Polygon(RoundSides, radius);
        case ObstacleType::Hexagon:
            return Polygon(6, radius);
        case ObstacleType::Pentagon:
            return Polygon(5, radius);
        case ObstacleType::Line:
            // Leaving the switch here lets the final return serve the line and also give a result
            // for a value outside the enumeration.
            break;
    }
    return Box(PieceShape::LineSize.x, PieceShape::LineSize.z);
}

bool Inside(const std::vector<glm::vec2>& polygon, glm::vec2 point) {
    // Counts the edges crossed by a ray from the point towards larger x; an odd count means
    // inside. For a box from -0.5 to 0.5, the point (0, 0) crosses just the right edge and is
    // inside, while (1, 0) crosses none.
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[j];
        // Comparing both ends with the same strict test counts a shared corner once. It also skips
        // level edges, so the division below never has a zero divisor.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

float DistanceToSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 along = b - a;
    const float length2 = glm::dot(along, along);
    // Clamping keeps the nearest point between the ends. A segment of no length would divide by
    // zero, so its start is used instead.
    const float t = length2 > 0.0F ? glm::clamp(glm::dot(point - a, along) / length2, 0.0F, 1.0F) : 0.0F;
    return glm::length(point - (a + t * along));
}

std::vector<PieceFootprint::Outline> OutlinesOf(const Obstacles& obstacle) {
    return {Placed(ObstacleShape(obstacle.Type), obstacle.Position, obstacle.Rotation)};
}

std::vector<PieceFootprint::Outline> OutlinesOf(const Wall& wall) {
    return {Placed(Box(PieceShape::WallSize.x, PieceShape::WallSize.z), wall.Position, wall.Rotation)};
}

std::vector<PieceFootprint::Outline> OutlinesOf(const Band& band) {
    return {Placed(Box(band.Scale.x, band.Scale.z), band.Position, band.Rotation)};
}

// The sweep of the blades, and a mark for the heading.
std::vector<PieceFootprint::Outline> OutlinesOf(const Fan& fan) {
    std::vector<glm::vec2> sweep = Polygon(RoundSides, FanReach);
    // The scale is applied before the turn, so the stretch follows the fan's own axes and unequal
    // scales give a turned ellipse.
    for (glm::vec2& point : sweep) {
        point *= glm::vec2(fan.Scale.x, fan.Scale.z);
    }
    return {Placed(sweep, fan.Position, fan.Rotation),
            Placed({{0.0F, 0.0F}, {FanReach * fan.Scale.x, 0.0F}}, fan.Position, fan.Rotation, false)};
}

// The ring's path, open at its starting angle, and its obstacles at their places.
std::vector<PieceFootprint::Outline> OutlinesOf(const Circle& circle) {
    std::vector<glm::vec2> path = Polygon(RoundSides * 2, circle.Radius);
    // An open outline gets no closing side when drawn or tested, so the first point is repeated:
    // 48 corners become 49 points. Being open also keeps the ring's empty middle from picking it.
    path.push_back(path.front());
    std::vector<PieceFootprint::Outline> outlines{Placed(path, circle.Position, {}, false)};
    const auto places = PieceFootprint::RingPlaces(circle);
    // The places match the ring's obstacles index by index. These are outlined without any turn of
    // their own.
    for (std::size_t j = 0; j < places.size(); ++j) {
        outlines.push_back(Placed(ObstacleShape(circle.CircleObstacles[j].Type),
                                  {places[j].x, circle.Position.y, places[j].y}, {}));
    }
    return outlines;
}

}  // namespace

PieceFootprint::PieceFootprint(const Piece& piece)
    : outlines_(std::visit([](const auto& record) { return OutlinesOf(record); }, piece)) {}

std::vector<glm::vec2> PieceFootprint::RingPlaces(const Circle& circle) {
    std::vector<glm::vec2> places;
    const std::size_t count = circle.CircleObstacles.size();
    places.reserve(count);
    for (std::size_t j = 0; j < count; ++j) {
        // Four obstacles from an angle of 30 degrees stand at 30, 120, 210 and 300. An empty ring
        // never enters the loop, so the count is not zero here.
        const float degrees = circle.Angle + static_cast<float>(j) * 360.0F / static_cast<float>(count);
        const float t = glm::radians(degrees);
        places.emplace_back(circle.Position.x + circle.Radius * std::cos(t),
                            circle.Position.z + circle.Radius * std::sin(t));
    }
    return places;
}

bool PieceFootprint::Contains(glm::vec2 point) const {
    for (const Outline& outline : outlines_) {
        if (outline.closed && Inside(outline.points, point)) {
            return true;
        }
        if (!outline.closed) {
            for (std::size_t i = 1; i < outline.points.size(); ++i) {
                if (DistanceToSegment(point, outline.points[i - 1], outline.points[i]) <= RingReach) {
                    return true;
                }
            }
        }
    }
    return false;
}
