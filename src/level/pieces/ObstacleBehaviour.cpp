#include "level/pieces/ObstacleBehaviour.h"

#include <vector>

#include "config/IGameConfig.h"
#include "engine/platform/Contract.h"
#include "engine/render/BlendShapeMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "generated/Contexts.h"

namespace {

constexpr float RestWeight = 0.0F;
constexpr float FullWeight = 100.0F;

}  // namespace

ObstacleBehaviour::ObstacleBehaviour(const Meshes& skinnedMeshRenderers, const Colliders& colliders,
                                     Contexts& contexts, engine::TweenManager& tweens)
    : _skinnedMeshRenderers(skinnedMeshRenderers),
      colliders_(colliders),
      contexts_(contexts),
      tweens_(tweens) {
    for (int type = 0; type < ObstacleFaces::TypeCount; ++type) {
        const auto index = static_cast<std::size_t>(type);
        PC_ASSERT(_skinnedMeshRenderers[index] != nullptr && colliders_[index] != nullptr,
                  "every obstacle type has its mesh and collider");
        PC_ASSERT(_skinnedMeshRenderers[index]->faceCount() >=
                      ObstacleFaces::FaceCount(static_cast<ObstacleType>(type)),
                  "a mesh has a blend shape for every face of its type");
    }
    // Made with the view, which may be made while the game loads, not at its first obstacle.
    if (contexts_.config().hasGameConfig()) {
        (void)BlendCurve(*contexts_.config().gameConfig().value);
    }
}

void ObstacleBehaviour::Link(GameEntity& entity) {
    Bind(entity);
    entity.AddPositionListener(this);
    entity.AddRotationListener(this);
    entity.AddObstacleHitListener(this);

    Place(entity);
    Orient(entity.rotation().AngleInEuler);
    const ObstacleType type = entity.obstacle().Type;
    const auto shown = static_cast<std::size_t>(type);
    entity.ReplaceCollider(colliders_[shown]);
    // A pooled view may still be denting a face of its last obstacle.
    StopDents();
    // The dent curve is made while the level is built, not at the first hit in play.
    if (contexts_.config().hasGameConfig()) {
        (void)BlendCurve(*contexts_.config().gameConfig().value);
    }
    for (std::size_t i = 0; i < _skinnedMeshRenderers.size(); ++i) {
        _skinnedMeshRenderers[i]->sceneObject().SetActive(i == shown);
    }
    engine::BlendShapeMesh& mesh = *_skinnedMeshRenderers[shown];
    // A dent that was stopped midway leaves its weight where it was, so each face of the shape is
    // put back by hand.
    for (int face = 0; face < ObstacleFaces::FaceCount(type); ++face) {
        mesh.SetBlendShapeWeight(face, RestWeight);
    }
}

void ObstacleBehaviour::OnPosition(GameEntity& /*entity*/, const glm::vec3& value) {
    transform().position(value);
}

void ObstacleBehaviour::OnRotation(GameEntity& /*entity*/, const glm::vec3& angleInEuler) {
    Orient(angleInEuler);
}

void ObstacleBehaviour::OnObstacleHit(GameEntity& entity, const glm::vec3& value) {
    const ObstacleType type = entity.obstacle().Type;
    // The rule turns headings from +x toward +z; the engine's yaw turns +x toward -z,
    // so the heading the rule needs is the yaw reversed.
    const float heading = -transform().eulerAngles().y;
    // A yaw of 30 becomes a heading of -30, which HitFace wraps to 330.
    const int face = ObstacleFaces::HitFace(type, heading, transform().position(), value);
    if (face == ObstacleFaces::NoFace) {
        return;
    }
    // Unlike Link, a hit needs the game configuration to be set already.
    const IGameConfig& config = *contexts_.config().gameConfig().value;
    const engine::AnimationCurve& curve = BlendCurve(config);
    engine::BlendShapeMesh* mesh = _skinnedMeshRenderers[static_cast<std::size_t>(type)];
    // The mesh is the tween's target, which is what StopDents kills by. Mesh and face are captured
    // by value because the setter runs long after this call has returned.
    tweens_
        .Float(
            mesh, [mesh, face](float weight) { mesh->SetBlendShapeWeight(face, weight); }, RestWeight,
            FullWeight, config.BlendDuration())
        .SetEase(curve);
}

void ObstacleBehaviour::OnDestroyed(GameEntity& entity) {
    // Must come before the base call, which gives the object back to the pool; a dent left running
    // would go on changing the mesh of a pooled view.
    StopDents();
    BoardPieceBehaviour::OnDestroyed(entity);
}

void ObstacleBehaviour::StopListening(GameEntity& entity) {
    BoardPieceBehaviour::StopListening(entity);
    if (entity.hasPositionListener()) {
        entity.RemovePositionListener(this);
    }
    if (entity.hasRotationListener()) {
        entity.RemoveRotationListener(this);
    }
    if (entity.hasObstacleHitListener()) {
        entity.RemoveObstacleHitListener(this);
    }
}

void ObstacleBehaviour::StopDents() {
    for (engine::BlendShapeMesh* mesh : _skinnedMeshRenderers) {
        tweens_.Kill(mesh);
    }
}

const engine::AnimationCurve& ObstacleBehaviour::BlendCurve(const IGameConfig& config) {
    // The configuration is recognised by its address, so the keys are copied once per
    // configuration object and later hits reuse the curve.
    if (curveSource_ != &config) {
        // Running dents evaluate the curve every frame; none may outlive the old one.
        StopDents();
        std::vector<engine::Keyframe> keys;
        keys.reserve(config.BlendKeyEase().size());
        for (const CurveKey& key : config.BlendKeyEase()) {
            keys.push_back({key.Time, key.Value, key.InTangent, key.OutTangent});
        }
        blendCurve_ = engine::AnimationCurve(std::move(keys));
        curveSource_ = &config;
    }
    return blendCurve_;
}
