#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/tween/AnimationCurve.h"
#include "level/pieces/BoardPieceBehaviour.h"
#include "level/pieces/ObstacleFaces.h"

class Contexts;
class IGameConfig;

namespace engine {
class BlendShapeMesh;
class Collider;
class TweenManager;
}  // namespace engine

// The view of an obstacle, free or riding a circle: one mesh and one collider per
// shape, of which only the entity's shape is shown. It follows the entity's
// Position and Rotation, hands the shape's collider to the entity, and dents the
// face that a ball hit.
class ObstacleBehaviour final : public BoardPieceBehaviour,
                                public IPositionListener,
                                public IRotationListener,
                                public IObstacleHitListener {
  public:
    using Meshes = std::array<engine::BlendShapeMesh*, ObstacleFaces::TypeCount>;
    using Colliders = std::array<engine::Collider*, ObstacleFaces::TypeCount>;

    // Both indexed by ObstacleType. Each shape's mesh and collider sit on one child
    // object, shown only for its shape, so the other shapes are neither drawn nor
    // hit. Every mesh has at least the faces of its shape. The dents follow the game
    // configuration of contexts and play on tweens.
    ObstacleBehaviour(const Meshes& skinnedMeshRenderers, const Colliders& colliders, Contexts& contexts,
                      engine::TweenManager& tweens);

    // Binds, registers for Position, Rotation, ObstacleHit and Destroyed, takes place
    // and orientation from the entity, gives it the collider of its shape and shows
    // that shape alone with every face at rest.
    void Link(GameEntity& entity) override;
    void OnPosition(GameEntity& entity, const glm::vec3& value) override;
    void OnRotation(GameEntity& entity, const glm::vec3& angleInEuler) override;
    // Dents the face that faces value (a world point) from 0 to 100 and back as the
    // configured curve says, over the configured duration.
    void OnObstacleHit(GameEntity& entity, const glm::vec3& value) override;
    // Stops the dents, unlinks and returns the object to the pool of its name.
    void OnDestroyed(GameEntity& entity) override;

    [[nodiscard]] const Meshes& skinnedMeshRenderers() const { return _skinnedMeshRenderers; }
    [[nodiscard]] const Colliders& colliders() const { return colliders_; }

  protected:
    void StopListening(GameEntity& entity) override;

  private:
    void StopDents();
    // The curve of the configuration in use, rebuilt only when that changes.
    const engine::AnimationCurve& BlendCurve(const IGameConfig& config);

    Meshes _skinnedMeshRenderers;
    Colliders colliders_;
    engine::AnimationCurve blendCurve_;
    const IGameConfig* curveSource_ = nullptr;
    Contexts& contexts_;
    engine::TweenManager& tweens_;
};
