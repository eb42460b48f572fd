#pragma once

#include <glm/vec3.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/detail/Frustum.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/detail/TextLayout.h"

namespace engine {

class Camera;
class MaterialLibrary;
class Scene;
class ParticleEmitter;
class SceneObject;
class TextMesh3D;
class TrailRenderer;

// Turns what the scene's objects carry (mesh renderers, blend-shape meshes,
// trails, particle emitters, 3D text) into the world part of a draw list:
// one batch per mesh, a shadow under every ball and disc, ribbons, sparks and
// camera-facing glyphs. What lies wholly outside the view is left out.
class SceneBatcher {
  public:
    // The light the scene is lit by, the way it travels: from the upper left of the screen.
    static constexpr glm::vec3 kLightDirection{0.38F, -1.0F, -0.42F};

    SceneBatcher(MeshLibrary& meshes, TextLayout& text, const MaterialLibrary& materials)
        : meshes_(meshes), text_(text), materials_(materials) {}

    // Clears the world part of `out` (keeping its storage) and fills it.
    void Build(const Scene& scene, const Camera& camera, DrawList& out);

  private:
    void AddObject(const SceneObject& object, float now, DrawList& out);
    MeshBatch& Batch(int mesh, bool blended, DrawList& out);
    // Adds the instance to its batch unless the view misses it; false when it does.
    bool AddInstance(MeshBatch& batch, const MeshInstance& instance);
    void AddShadow(const SceneObject& object, DrawList& out);
    void AddTrail(const SceneObject& object, const TrailRenderer& trail, float now, DrawList& out);
    void AddParticles(const SceneObject& object, const ParticleEmitter& emitter, DrawList& out);
    void AddText(const SceneObject& object, const TextMesh3D& label, DrawList& out);

    MeshLibrary& meshes_;
    TextLayout& text_;
    const MaterialLibrary& materials_;
    glm::vec3 forward_{0.0F, 0.0F, 1.0F};
    Frustum frustum_;
    std::size_t trailRoom_ = 0;  // corners the last frame's trails could take
};

}  // namespace engine
