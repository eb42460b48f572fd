/*
 * Builds the moving pieces from callbacks, one for each template name. Each callback dresses a
 * bare root object in a fixed order: first the renderers and collider, then the view behaviour,
 * whose constructor takes references to those parts. Both kinds of pop get their disc and label
 * from the same helper. The entity is not involved here; a view meets it later, in its Link.
 */
#include "simulation/views/SimulationTemplates.h"

#include <memory>

#include "config/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBehaviour.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "simulation/views/BallBehaviour.h"
#include "simulation/views/PopBehaviour.h"
#include "simulation/views/PopToCarryBehaviour.h"

namespace {

// Unit sphere and disc: radius 0.5, so an object scale of s gives diameter s.
constexpr float UnitRadius = 0.5F;
// Serves both as the disc's vertical scale and as the label's height above the root, so the two
// change together. PopBehaviour::Link reads it back from the mesh's scale to put the number at
// lift + 0.2.
constexpr float DiscThickness = 0.2F;

int LayerNumber(Layer layer) {
    return static_cast<int>(layer);
}

engine::SceneObject& AddChild(engine::SceneObject& root, const char* name) {
    engine::SceneObject& child = root.scene().CreateObject(name);
    child.transform().SetParent(&root.transform(), false);
    return child;
}

// Refers to behaviours that sit on the root's children and owns neither of them.
struct PopParts {
    engine::MeshRenderer& mesh;
    engine::TextMesh3D& text;
};

// The flattening is on the "Mesh" child, not on the root, so neither the label nor a collider
// sized for the root is squashed with the disc.
PopParts AddPopParts(engine::SceneObject& root) {
    engine::SceneObject& disc = AddChild(root, "Mesh");
    disc.transform().localScale(glm::vec3(1.0F, DiscThickness, 1.0F));
    auto& mesh = disc.AddBehaviour<engine::MeshRenderer>(engine::MeshShape::Cylinder());
    engine::SceneObject& label = AddChild(root, "Text");
    label.transform().localPosition(glm::vec3(0.0F, DiscThickness, 0.0F));
    auto& text = label.AddBehaviour<engine::TextMesh3D>();
    // Long multipliers shrink to stay on the disc.
    text.maxWidth(0.85F);
    return {mesh, text};
}

}  // namespace

void RegisterSimulationTemplates(engine::TemplateRegistry& templates, engine::PhysicsWorld& physics,
                                 engine::TweenManager& tweens, Contexts& contexts) {
    templates.Register("Ball", [&contexts](engine::SceneObject& root) {
        // Named from the start, so that colouring it in play writes into room it has.
        auto& mesh = root.AddBehaviour<engine::MeshRenderer>(engine::MeshShape::Sphere(),
                                                             BallBehaviour::BallMaterialName(0));
        auto& trail = root.AddBehaviour<engine::TrailRenderer>();
        // Added last because it needs mesh and trail to exist. The collider is handed over to the
        // view, which owns it.
        root.AddBehaviour<BallBehaviour>(
            mesh, trail, engine::Collider::Sphere(UnitRadius, LayerNumber(Layer::Ball)), contexts);
    });
    templates.Register("Pop", [&tweens](engine::SceneObject& root) {
        const PopParts parts = AddPopParts(root);
        // The sparks get a child of their own because PopBehaviour::Link scales their transform by
        // worth, apart from the disc: a multiplier of 1024 has three digits beyond the first,
        // giving 0.4 * 1.6 = 0.64.
        auto& sparks = AddChild(root, "Sparks").AddBehaviour<engine::ParticleEmitter>();
        root.AddBehaviour<PopBehaviour>(parts.mesh, parts.text,
                                        engine::Collider::Sphere(UnitRadius, LayerNumber(Layer::Pop)), tweens,
                                        sparks);
    });
    templates.Register("PopToCarry", [&physics, &tweens](engine::SceneObject& root) {
        const PopParts parts = AddPopParts(root);
        // Here the collider belongs to a behaviour on the root that is given the physics world,
        // and the view only refers to it.
        auto& collider = root.AddBehaviour<engine::ColliderBehaviour>(
            physics, engine::Collider::Sphere(UnitRadius, LayerNumber(Layer::PopCarry)));
        root.AddBehaviour<PopToCarryBehaviour>(parts.mesh, parts.text, collider, tweens);
    });
}
