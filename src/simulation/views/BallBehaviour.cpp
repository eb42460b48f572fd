/*
 * Ties a ball's scene object to its entity. Link reads scale and colour once, while place is
 * copied there and then kept up to date through OnPosition. When the entity is destroyed, the view
 * unbinds and hands its object back.
 */
#include "simulation/views/BallBehaviour.h"

#include <array>
#include <string>
#include <utility>

#include "config/IGameConfig.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"
#include "generated/Contexts.h"

namespace {

constexpr int ColourCount = 6;

// Non-negative remainder: a colour index out of range still names a colour.
std::size_t ColourSlot(std::int32_t index) {
    // The second remainder folds the shifted value back: -1 gives -1 + 6 = 5, while 7 gives 1 + 6
    // = 7 and then 1.
    return static_cast<std::size_t>(((index % ColourCount) + ColourCount) % ColourCount);
}

}  // namespace

const std::string& BallBehaviour::BallMaterialName(std::int32_t index) {
    // Static, so the returned reference stays valid after the call.
    static const std::array<std::string, ColourCount> names = {
        "BallMaterials[0]", "BallMaterials[1]", "BallMaterials[2]",
        "BallMaterials[3]", "BallMaterials[4]", "BallMaterials[5]",
    };
    return names[ColourSlot(index)];
}

BallBehaviour::BallBehaviour(engine::MeshRenderer& meshRenderer, engine::TrailRenderer& trail,
                             std::unique_ptr<engine::Collider> collider, Contexts& contexts)
    : meshRenderer_(meshRenderer), trail_(trail), collider_(std::move(collider)), contexts_(contexts) {}

// Defined here, where engine::Collider is complete, as the unique_ptr member needs to delete it.
BallBehaviour::~BallBehaviour() = default;

void BallBehaviour::Link(GameEntity& entity) {
    Bind(entity);
    entity.AddPositionListener(this);

    const IGameConfig& config = *contexts_.config().gameConfig().value;
    transform().position(entity.position().Value);
    transform().localScale(entity.scale().Value);
    const std::int32_t colour = entity.ball().Index;
    meshRenderer_.material(BallMaterialName(colour));
    trail_.color(config.TrailMaterials()[ColourSlot(colour)]);
    // The entity gets a plain pointer; the view keeps ownership, so the collider lives no longer
    // than this view.
    entity.AddCollider(collider_.get());
}

void BallBehaviour::OnPosition(GameEntity& entity, const glm::vec3& /*value*/) {
    transform().position(entity.position().Value);
}

void BallBehaviour::OnDestroyed(GameEntity& entity) {
    // Unbind first, so that the returned object is no longer tied to this entity.
    Unbind(entity);
    ReturnObject();
}

void BallBehaviour::StopListening(GameEntity& entity) {
    ViewBehaviour::StopListening(entity);
    if (entity.hasPositionListener()) {
        entity.RemovePositionListener(this);
    }
}
