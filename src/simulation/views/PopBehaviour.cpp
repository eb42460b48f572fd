#include "simulation/views/PopBehaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "generated/GameEntity.h"
#include "presentation/ParticleBehaviour.h"

PopBehaviour::PopBehaviour(engine::MeshRenderer& meshRenderer, engine::TextMesh3D& text,
                           std::unique_ptr<engine::Collider> collider, engine::TweenManager& tweens,
                           engine::ParticleEmitter& sparks)
    : PopViewBehaviour(meshRenderer, text, *collider, tweens), ownCollider_(std::move(collider)), sparks_(sparks) {
    sparks_.sparks(SparkCount, SparkSeconds);
}

PopBehaviour::~PopBehaviour() = default;

void PopBehaviour::Link(GameEntity& entity) {
    BindAndFollow(entity);

    transform().position(entity.position().Value);
    transform().localScale(glm::vec3(0.5F));
    engine::TransformTweens::Scale(tweens(), transform(), entity.scale().Value, PopInSeconds)
        .SetEase(engine::Ease::InOutSine);
    ShowColour(entity.pop().Index);
    ShowMultiplier(entity.popMultiplier().Value);
    // Each digit more of worth throws the sparks a fifth further.
    const float digits = std::floor(std::log10(std::max(static_cast<float>(entity.popMultiplier().Value), 1.0F)));
    sparks_.transform().localScale(glm::vec3(0.4F * (1.0F + 0.2F * digits)));
    sparks_.material(ParticleBehaviour::PopMaterialName(entity.pop().Index));
    sparks_.Play();
    // Each later pop of a level sits a little higher, so new pops draw over old ones.
    engine::Transform& mesh = meshRenderer().transform();
    const glm::vec3 rest = mesh.localPosition();
    const float lift = entity.scale().Value.x * static_cast<float>(entity.popCountIndex().Index) * 0.5F;
    mesh.localPosition(glm::vec3(rest.x, lift, rest.z));
    // The number rides on top of its disc, one disc thickness above its middle.
    engine::Transform& label = text().transform();
    const glm::vec3 label_rest = label.localPosition();
    label.localPosition(glm::vec3(label_rest.x, lift + mesh.localScale().y, label_rest.z));
    entity.AddCollider(&collider());
}
