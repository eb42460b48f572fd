/*
 * Carries an entity's position and scale over to the transform and sets the pop's material and
 * label text. A derived view calls BindAndFollow from its Link and then fills in the starting look
 * itself. OnDestroyed ends the tweens, the binding and the use of the object, in that order.
 */
#include "simulation/views/PopViewBehaviour.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "generated/GameEntity.h"
#include "level/Extentions.h"
#include "presentation/ParticleBehaviour.h"

PopViewBehaviour::PopViewBehaviour(engine::MeshRenderer& meshRenderer, engine::TextMesh3D& text,
                                   engine::Collider& collider, engine::TweenManager& tweens)
    : meshRenderer_(meshRenderer), text_(text), collider_(collider), tweens_(tweens) {}

void PopViewBehaviour::OnPosition(GameEntity& entity, const glm::vec3& /*value*/) {
    transform().position(entity.position().Value);
}

void PopViewBehaviour::OnScale(GameEntity& /*entity*/, const glm::vec3& value) {
    // The pop-in tween owns the scale until it ends.
    if (Extentions::IsTweening(tweens_, transform())) {
        // The dropped value is not kept for later: after the tween the transform stays as it is
        // until the next scale change arrives.
        return;
    }
    transform().localScale(value);
}

void PopViewBehaviour::OnDestroyed(GameEntity& entity) {
    // Killed before the object goes back, or a running tween could go on scaling it after its
    // return.
    tweens_.Kill(&transform());
    Unbind(entity);
    ReturnObject();
}

void PopViewBehaviour::BindAndFollow(GameEntity& entity) {
    Bind(entity);
    entity.AddPositionListener(this);
    entity.AddScaleListener(this);
}

void PopViewBehaviour::ShowColour(std::int32_t colourIndex) {
    meshRenderer_.material(ParticleBehaviour::PopMaterialName(colourIndex));
}

void PopViewBehaviour::ShowMultiplier(std::int32_t multiplier) {
    text_.text(Extentions::NumberToString(multiplier));
}

void PopViewBehaviour::StopListening(GameEntity& entity) {
    ViewBehaviour::StopListening(entity);
    if (entity.hasPositionListener()) {
        entity.RemovePositionListener(this);
    }
    if (entity.hasScaleListener()) {
        entity.RemoveScaleListener(this);
    }
}
