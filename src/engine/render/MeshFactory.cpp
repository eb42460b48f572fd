#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRadius = 0.5F;
// Finest first. A ball a dozen pixels across needs no more than an octagon.
constexpr std::array<int, MeshFactory::kDetailLevels> kSphereRings{8, 6, 4};
constexpr std::array<int, MeshFactory::kDetailLevels> kSphereSegments{14, 10, 8};
constexpr std::array<int, MeshFactory::kDetailLevels> kRoundSegments{28, 16, 10};
// How far, in pixels, an outline may cut inside the circle it stands for.
constexpr float kOutlineError = 0.75F;
// Flat sides are cut into columns so a dent can bow them.
constexpr int kColumnsPerSide = 6;
constexpr int kRingSegments = 64;
constexpr float kFanHubRadius = 0.1F;
constexpr float kFanBladeWidth = 0.14F;
constexpr float kChevronArmWidth = 0.26F;

// A closed outline of the side in the x–z plane with the outward normal at each point.
struct RimPoint {
    glm::vec2 at;
    glm::vec2 normal;
};

std::uint32_t Add(MeshData& mesh, const MeshVertex& vertex) {
    mesh.vertices.push_back(vertex);
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

void Quad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Corners of a regular polygon, each side split into `columns`, with one flat normal per side.
std::vector<RimPoint> PolygonRim(int sides, float first_corner_angle, float corner_radius, int columns) {
    std::vector<RimPoint> rim;
    for (int side = 0; side < sides; ++side) {
        const float a0 =
            first_corner_angle + 2.0F * kPi * static_cast<float>(side) / static_cast<float>(sides);
        const float a1 = a0 + 2.0F * kPi / static_cast<float>(sides);
        const glm::vec2 p0 = corner_radius * glm::vec2(std::cos(a0), std::sin(a0));
        const glm::vec2 p1 = corner_radius * glm::vec2(std::cos(a1), std::sin(a1));
        const glm::vec2 mid = glm::normalize(p0 + p1);
        for (int column = 0; column < columns; ++column) {
            const float t = static_cast<float>(column) / static_cast<float>(columns);
            rim.push_back({p0 + (p1 - p0) * t, mid});
        }
        // The closing corner of each side, with this side's normal: flat shading.
        rim.push_back({p1, mid});
    }
    return rim;
}

std::vector<RimPoint> RoundRim(int segments) {
    std::vector<RimPoint> rim;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0F * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 direction(std::cos(a), std::sin(a));
        rim.push_back({kRadius * direction, direction});
    }
    return rim;
}

MeshVertex Vertex(glm::vec3 position, glm::vec3 normal, const FaceLayout& layout) {
    MeshVertex vertex = MeshFactory::Classify(position, layout);
    vertex.normal = normal;
    return vertex;
}

// A flat side needs columns only to bow when its face dents.
int Columns(const FaceLayout& layout) {
    return layout.faces > 0 ? kColumnsPerSide : 1;
}

// Fills the triangle fan-free between rim corners first and last (indices into
// `corners`), largest triangles first: software rasterisers pay for every
// triangle edge that crosses a block of pixels, so long slivers cost most.
void FillArc(MeshData& mesh, const std::vector<std::uint32_t>& corners, std::size_t first, std::size_t last,
             bool upward) {
    if (last - first < 2) {
        return;
    }
    const std::size_t middle = (first + last) / 2;
    const std::uint32_t a = corners[first];
    const std::uint32_t b = corners[middle];
    const std::uint32_t c = corners[last % corners.size()];
    if (upward) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    } else {
        mesh.indices.insert(mesh.indices.end(), {a, c, b});
    }
    FillArc(mesh, corners, first, middle, upward);
    FillArc(mesh, corners, middle, last, upward);
}

// A flat cap at height y over the rim. A dented cap is a fan from its centre,
// which stays inside the rim however the faces bow; a plain one is cut into a
// few broad triangles.
void Cap(MeshData& mesh, const std::vector<RimPoint>& rim, float y, const FaceLayout& layout) {
    const bool upward = y > 0.0F;
    const glm::vec3 normal(0.0F, upward ? 1.0F : -1.0F, 0.0F);
    if (layout.faces > 0) {
        const auto centre = Add(mesh, Vertex({0.0F, y, 0.0F}, normal, {}));
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const RimPoint& point : rim) {
            (void)Add(mesh, Vertex({point.at.x, y, point.at.y}, normal, layout));
        }
        for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(rim.size()); ++i) {
            if (upward) {
                mesh.indices.insert(mesh.indices.end(), {centre, first + i, first + i + 1});
            } else {
                mesh.indices.insert(mesh.indices.end(), {centre, first + i + 1, first + i});
            }
        }
        return;
    }
    std::vector<std::uint32_t> corners;
    for (const RimPoint& point : rim) {
        const glm::vec3 at(point.at.x, y, point.at.y);
        const bool repeated =
            !corners.empty() && (glm::distance(mesh.vertices[corners.back()].position, at) < 1e-6F ||
                                 glm::distance(mesh.vertices[corners.front()].position, at) < 1e-6F);
        if (!repeated) {
            corners.push_back(Add(mesh, Vertex(at, normal, layout)));
        }
    }
    const std::size_t n = corners.size();
    if (n < 3) {
        return;
    }
    // One broad triangle across the middle, then each remaining arc halved in turn.
    const std::size_t third = n / 3;
    const std::size_t two_thirds = (2 * n) / 3;
    if (upward) {
        mesh.indices.insert(mesh.indices.end(), {corners[0], corners[third], corners[two_thirds]});
    } else {
        mesh.indices.insert(mesh.indices.end(), {corners[0], corners[two_thirds], corners[third]});
    }
    FillArc(mesh, corners, 0, third, upward);
    FillArc(mesh, corners, third, two_thirds, upward);
    FillArc(mesh, corners, two_thirds, n, upward);
}

// The side walls between consecutive rim points, then both caps.
// Consecutive points with different normals start a new flat side; within a
// side, or round a smooth one, a wall shares its first edge with the last
// wall's: the same vertices, shaded once.
void Extrude(MeshData& mesh, const std::vector<RimPoint>& rim, const FaceLayout& layout) {
    constexpr float top = 0.5F;
    constexpr float bottom = -0.5F;
    struct Edge {
        glm::vec2 at;
        glm::vec3 normal;
        std::uint32_t bottom;
        std::uint32_t top;
    };
    std::optional<Edge> last;
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        const RimPoint& p = rim[i];
        const RimPoint& q = rim[i + 1];
        if (glm::length(q.at - p.at) < 1e-6F) {
            continue;
        }
        // A flat side keeps one normal across; a round one blends them.
        const glm::vec3 np(p.normal.x, 0.0F, p.normal.y);
        const glm::vec3 nq = (p.normal == q.normal) ? np : glm::vec3(q.normal.x, 0.0F, q.normal.y);
        const bool joined = last && last->at == p.at && last->normal == np;
        const auto a = joined ? last->bottom : Add(mesh, Vertex({p.at.x, bottom, p.at.y}, np, layout));
        const auto d = joined ? last->top : Add(mesh, Vertex({p.at.x, top, p.at.y}, np, layout));
        const auto b = Add(mesh, Vertex({q.at.x, bottom, q.at.y}, nq, layout));
        const auto c = Add(mesh, Vertex({q.at.x, top, q.at.y}, nq, layout));
        Quad(mesh, a, b, c, d);
        last = Edge{q.at, nq, b, c};
    }
    for (const float y : {top, bottom}) {
        Cap(mesh, rim, y, layout);
    }
}

void Sphere(MeshData& mesh, int rings, int segments) {
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        for (int segment = 0; segment <= segments; ++segment) {
            const float azimuth = 2.0F * kPi * static_cast<float>(segment) / static_cast<float>(segments);
            const glm::vec3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                   std::sin(polar) * std::sin(azimuth));
            mesh.vertices.push_back({normal * kRadius, normal, -1.0F, 0.0F});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring) {
        for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
            const std::uint32_t a = ring * row + segment;
            Quad(mesh, a, a + row, a + row + 1, a + 1);
        }
    }
}

void Ring(MeshData& mesh, float inner_fraction) {
    const glm::vec3 up(0.0F, 1.0F, 0.0F);
    const float inner = kRadius * inner_fraction;
    for (int i = 0; i <= kRingSegments; ++i) {
        const float a = 2.0F * kPi * static_cast<float>(i) / static_cast<float>(kRingSegments);
        const glm::vec3 direction(std::cos(a), 0.0F, std::sin(a));
        mesh.vertices.push_back({direction * inner, up, -1.0F, 0.0F});
        mesh.vertices.push_back({direction * kRadius, up, -1.0F, 0.0F});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kRingSegments); ++i) {
        Quad(mesh, 2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2);
    }
}

// Appends `part` moved by `offset` after scaling by `size` and turning by `yaw` radians.
void Append(MeshData& mesh, const MeshData& part, glm::vec3 size, glm::vec3 offset, float yaw) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    const auto turn = [c, s](glm::vec3 v) { return glm::vec3(c * v.x - s * v.z, v.y, s * v.x + c * v.z); };
    for (MeshVertex vertex : part.vertices) {
        vertex.position = turn(vertex.position * size + offset);
        vertex.normal = glm::normalize(turn(vertex.normal / size));
        mesh.vertices.push_back(vertex);
    }
    for (const std::uint32_t index : part.indices) {
        mesh.indices.push_back(base + index);
    }
}

void FanBlades(MeshData& mesh, int blades) {
    MeshData box;
    Extrude(box, PolygonRim(4, kPi * 0.25F, kRadius * std::numbers::sqrt2_v<float>, 1), {});
    MeshData hub;
    Extrude(hub, RoundRim(kRoundSegments[0]), {});
    Append(mesh, hub, {2.0F * kFanHubRadius, 1.0F, 2.0F * kFanHubRadius}, {}, 0.0F);
    const float length = kRadius - kFanHubRadius * 0.5F;
    for (int blade = 0; blade < blades; ++blade) {
        const float yaw = 2.0F * kPi * static_cast<float>(blade) / static_cast<float>(blades);
        Append(mesh, box, {length, 0.6F, kFanBladeWidth}, {kFanHubRadius * 0.5F + length * 0.5F, 0.0F, 0.0F},
               yaw);
    }
}

// Two flat arms meeting in a point at +z, reaching back to the corners at -z.
void Chevron(MeshData& mesh) {
    MeshData box;
    Extrude(box, PolygonRim(4, kPi * 0.25F, kRadius * std::numbers::sqrt2_v<float>, 1), {});
    const glm::vec2 tip(0.0F, kRadius - kChevronArmWidth * 0.5F);
    for (const float side : {-1.0F, 1.0F}) {
        const glm::vec2 end(side * (kRadius - kChevronArmWidth * 0.5F), -tip.y);
        const glm::vec2 along = end - tip;
        const std::size_t first = mesh.vertices.size();
        Append(mesh, box, {glm::length(along) + kChevronArmWidth, 1.0F, kChevronArmWidth}, {},
               std::atan2(along.y, along.x));
        const glm::vec2 middle = (tip + end) * 0.5F;
        for (std::size_t i = first; i < mesh.vertices.size(); ++i) {
            mesh.vertices[i].position += glm::vec3(middle.x, 0.0F, middle.y);
        }
    }
}

}  // namespace

MeshData MeshFactory::Build(const MeshShape& shape, const FaceLayout& layout, int detail) {
    MeshData mesh;
    const auto level = static_cast<std::size_t>(std::clamp(detail, 0, kDetailLevels - 1));
    switch (shape.kind) {
        case MeshKind::Sphere:
            Sphere(mesh, kSphereRings[level], kSphereSegments[level]);
            break;
        case MeshKind::Cylinder:
            Extrude(mesh, RoundRim(kRoundSegments[level]), layout);
            break;
        case MeshKind::Prism: {
            const int sides = shape.count < 3 ? 3 : (shape.count > kMaxFaces ? kMaxFaces : shape.count);
            // A flat side faces +x, as the obstacle colliders are built.
            Extrude(mesh, PolygonRim(sides, kPi / static_cast<float>(sides), kRadius, Columns(layout)),
                    layout);
            break;
        }
        case MeshKind::Box:
        case MeshKind::WallFragment:
            Extrude(mesh, PolygonRim(4, kPi * 0.25F, kRadius * std::numbers::sqrt2_v<float>, Columns(layout)),
                    layout);
            break;
        case MeshKind::Ring:
            Ring(mesh, shape.innerRadius);
            break;
        case MeshKind::FanBlades:
            FanBlades(mesh, shape.count < 1 ? 1 : shape.count);
            break;
        case MeshKind::Chevron:
            Chevron(mesh);
            break;
    }
    return mesh;
}

bool MeshFactory::HasDetailLevels(MeshKind kind) {
    return kind == MeshKind::Sphere || kind == MeshKind::Cylinder;
}

int MeshFactory::DetailFor(MeshKind kind, float pixel_radius) {
    if (!HasDetailLevels(kind)) {
        return 0;
    }
    const auto& segments = kind == MeshKind::Sphere ? kSphereSegments : kRoundSegments;
    for (int level = kDetailLevels - 1; level > 0; --level) {
        const float sides = static_cast<float>(segments[static_cast<std::size_t>(level)]);
        // A regular polygon's edge midpoints fall short of its circle by r (1 - cos(pi / n)).
        if (pixel_radius * (1.0F - std::cos(kPi / sides)) <= kOutlineError) {
            return level;
        }
    }
    return 0;
}

MeshVertex MeshFactory::Classify(glm::vec3 position, const FaceLayout& layout) {
    MeshVertex vertex;
    vertex.position = position;
    const float distance = std::hypot(position.x, position.z);
    if (layout.faces <= 0 || distance < 1e-5F) {
        return vertex;
    }
    const float degrees = std::atan2(position.z, position.x) * 180.0F / kPi;
    const float sector = 360.0F / static_cast<float>(layout.faces);
    float w = std::fmod(degrees - layout.offsetDegrees + 720.0F, 360.0F);
    int index = static_cast<int>(w / sector);
    if (index >= layout.faces) {
        index = layout.faces - 1;
    }
    const float within = (w - static_cast<float>(index) * sector) / sector;
    vertex.face = static_cast<float>(layout.faces - 1 - index);
    vertex.dent = std::sin(kPi * within);
    return vertex;
}

glm::vec3 MeshFactory::DentedPosition(const MeshVertex& vertex, std::span<const float> weights) {
    glm::vec3 position = vertex.position;
    const int face = static_cast<int>(vertex.face);
    if (face < 0 || static_cast<std::size_t>(face) >= weights.size()) {
        return position;
    }
    const float pull = 1.0F - kDentDepth * vertex.dent * weights[static_cast<std::size_t>(face)] / 100.0F;
    position.x *= pull;
    position.z *= pull;
    return position;
}

}  // namespace engine
