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
    // Meshes flattened onto the ground along the light: the outline a piece casts.
    static const char* const kPlanarShadow;
    // Soft round spots facing along two axes: shadows and particles, instanced.
    static const char* const kSpot;
    // Triangles with a colour per corner: trails.
    static const char* const kColored;
    // Distance-field glyphs and icons from the atlas, and rounded panels.
    static const char* const kSprite;
};

}  // namespace engine
