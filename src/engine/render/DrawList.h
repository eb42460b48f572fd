#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class FontAtlas;
class MeshLibrary;

// One lit mesh to draw: its placement, colour, surface and face weights (0..1).
struct MeshInstance {
    glm::mat4 model{1.0F};
    glm::vec4 color{1.0F};
    glm::vec4 surface{0.0F, 1.0F, 0.0F, 0.0F};  // specular, shininess, emission, unused
    glm::vec4 weightsLow{0.0F};                 // faces 0..3
    glm::vec4 weightsHigh{0.0F};                // faces 4..7
};

// All instances of one mesh, opaque or blended, drawn in one call; the
// standing pieces among them also cast their outline onto the ground.
struct MeshBatch {
    int mesh = 0;
    bool blended = false;
    std::vector<MeshInstance> instances;
    std::vector<MeshInstance> casters;
};

// A soft round spot: a shadow on the ground or a particle facing the camera.
struct SpotInstance {
    glm::vec3 centre{0.0F};
    float radius = 0.0F;
    glm::vec4 color{0.0F};
};

// The particles of one material, drawn in one call.
struct ParticleBatch {
    std::string material;
    std::vector<SpotInstance> particles;
};

struct ColorVertex {
    glm::vec3 position{0.0F};
    glm::vec4 color{0.0F};
};

// A corner of a textured or shaped quad (text, icons, rounded panels).
// shape.x picks the look: 0 a distance-field glyph or icon from the atlas
// (shape.y the outline width), 1 a rounded rectangle (uv the point relative to
// its centre, shape.yz its half size, shape.w the corner radius, all in pixels).
struct SpriteVertex {
    glm::vec3 position{0.0F};
    glm::vec2 uv{0.0F};
    glm::vec4 color{1.0F};
    glm::vec4 shape{0.0F};
};

// Everything one frame draws, rebuilt every frame into kept storage. The
// renderer draws it in this order: opaque meshes, the pieces' outlines and the
// round shadows on the ground, blended meshes,
// trails, particles, world text, then the canvas over all.
struct DrawList {
    glm::vec2 screenSize{1.0F};
    glm::mat4 viewProjection{1.0F};
    glm::vec3 cameraRight{1.0F, 0.0F, 0.0F};
    glm::vec3 cameraUp{0.0F, 1.0F, 0.0F};
    glm::vec3 cameraForward{0.0F, 0.0F, 1.0F};
    glm::vec3 lightDirection{0.0F, -1.0F, 0.0F};  // the way the light travels
    glm::vec4 clearColor{0.0F, 0.0F, 0.0F, 1.0F};
    const MeshLibrary* meshes = nullptr;
    const FontAtlas* atlas = nullptr;

    std::vector<MeshBatch> meshBatches;  // some may be empty
    std::vector<SpotInstance> shadows;
    std::vector<ColorVertex> trails;  // triangles
    std::vector<ParticleBatch> particles;
    std::vector<SpriteVertex> worldText;  // triangles in world space
    std::vector<SpriteVertex> canvas;     // triangles in screen pixels, origin bottom-left
};

}  // namespace engine
