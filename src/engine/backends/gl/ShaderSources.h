#pragma once

namespace engine {

// One source per technique, both stages in it (VERTEX or FRAGMENT is defined
// when it is compiled) and no version line: the loader puts the desktop or the
// GLES 3.00 line in front, so the same text runs on both.
struct ShaderSources {
    // The instance inputs and face dents every mesh technique starts with.
    static const char* const kMeshPrelude;
    // Meshes lit by one directional light and ambient, instanced, with face dents.
    static const char* const kLitMesh;
    // Opaque balls as squares facing the camera, each pixel shaded and placed in
    // depth as the sphere's front: a handful of vertices for a ball, however many.
    static const char* const kSphereImpostor;
    // Meshes flattened onto the ground along the light: the outline a piece casts.
    static const char* const kPlanarShadow;
    // Squares facing along two axes, instanced: what the spot techniques draw on.
    static const char* const kSpotPrelude;
    // Soft round spots in those squares: shadows and particles.
    static const char* const kSpot;
    // The shadows, gathered at a fraction of the size in a texture, laid on the
    // ground through one square that covers them.
    static const char* const kShadowLayer;
    // Triangles with a colour per corner: trails.
    static const char* const kColored;
    // Corners with atlas coordinates and a shape: what the sprite techniques draw.
    static const char* const kSpritePrelude;
    // Distance-field glyphs and icons from the atlas.
    static const char* const kGlyph;
    // Rounded panels. Apart from the glyphs, so that neither pays for the other's
    // pixels on software GL, which runs both sides of a branch.
    static const char* const kPanel;
};

}  // namespace engine
