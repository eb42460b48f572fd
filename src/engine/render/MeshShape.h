#pragma once

namespace engine {

enum class MeshKind { Sphere, Cylinder, Prism, Box, Ring, FanBlades, WallFragment, Chevron };

// Which generated mesh a renderer draws. Unit size (diameter, height and edge 1);
// the object's scale sizes it.
struct MeshShape {
    MeshKind kind = MeshKind::Sphere;
    // Sides of a prism, blades of a fan; 0 for the other kinds.
    int count = 0;
    // Inner radius of a ring as a fraction of its outer radius.
    float innerRadius = 0.0F;

    static MeshShape Sphere() { return {MeshKind::Sphere, 0, 0.0F}; }
    static MeshShape Cylinder() { return {MeshKind::Cylinder, 0, 0.0F}; }
    static MeshShape Prism(int sides) { return {MeshKind::Prism, sides, 0.0F}; }
    static MeshShape Box() { return {MeshKind::Box, 0, 0.0F}; }
    static MeshShape Ring(float inner_radius) { return {MeshKind::Ring, 0, inner_radius}; }
    static MeshShape FanBlades(int blades) { return {MeshKind::FanBlades, blades, 0.0F}; }
    static MeshShape WallFragment() { return {MeshKind::WallFragment, 0, 0.0F}; }
    // A flat arrow head pointing along +z.
    static MeshShape Chevron() { return {MeshKind::Chevron, 0, 0.0F}; }

    bool operator==(const MeshShape&) const = default;
};

}  // namespace engine
