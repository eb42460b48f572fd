/*
 * Shows a pop to carry on top of the shared pop view, adding a label that follows the entity's
 * multiplier. Link registers the listeners and copies the current state; StopListening undoes the
 * extra registration.
 */
#include "simulation/views/PopToCarryBehaviour.h"

#include "engine/physics/ColliderBehaviour.h"
#include "engine/scene/Transform.h"
#include "generated/GameEntity.h"

// The base keeps a reference to the collider held by the ColliderBehaviour, which therefore has to
// outlive this view.
PopToCarryBehaviour::PopToCarryBehaviour(engine::MeshRenderer& meshRenderer, engine::TextMesh3D& text,
                                         engine::ColliderBehaviour& collider, engine::TweenManager& tweens)
    : PopViewBehaviour(meshRenderer, text, collider.collider(), tweens) {}

void PopToCarryBehaviour::Link(GameEntity& entity) {
    BindAndFollow(entity);
    entity.AddPopMultiplierListener(this);

    transform().position(entity.position().Value);
    transform().localScale(entity.scale().Value);
    // The colour index is the PopToCarry value and is read once, here.
    ShowColour(entity.popToCarry().Value);
    ShowMultiplier(entity.popMultiplier().Value);
    entity.AddCollider(&collider());
}

void PopToCarryBehaviour::OnPopMultiplier(GameEntity& entity, std::int32_t /*value*/) {
    ShowMultiplier(entity.popMultiplier().Value);
}

void PopToCarryBehaviour::StopListening(GameEntity& entity) {
    PopViewBehaviour::StopListening(entity);
    if (entity.hasPopMultiplierListener()) {
        entity.RemovePopMultiplierListener(this);
    }
}
