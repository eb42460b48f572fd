#pragma once

#include <memory>

#include "simulation/views/PopViewBehaviour.h"

namespace engine {
class ParticleEmitter;
}  // namespace engine

// The view of a pop on the board. It pops in from half size to the entity's
// scale over 0.2 s with a spark burst in its colour, the larger the more it is
// worth, and sits higher the later it was made in the level. Its
// collider only keys the pop in the collider index: no query looks at the pop
// layer, so it stays out of the physics world.
class PopBehaviour final : public PopViewBehaviour {
  public:
    static constexpr float PopInSeconds = 0.2F;

    // A quick, small burst: a chain makes many pops a second.
    static constexpr int SparkCount = 10;
    static constexpr float SparkSeconds = 0.45F;

    // sparks: on a child of this object.
    PopBehaviour(engine::MeshRenderer& meshRenderer, engine::TextMesh3D& text,
                 std::unique_ptr<engine::Collider> collider, engine::TweenManager& tweens,
                 engine::ParticleEmitter& sparks);
    ~PopBehaviour() override;

    // Binds, registers for Position, Scale and Destroyed, then places the object,
    // starts the pop-in, colours the mesh, labels the multiplier, lifts the mesh by
    // scale x times PopCountIndex times 0.5 and gives the entity the collider.
    void Link(GameEntity& entity) override;

  private:
    std::unique_ptr<engine::Collider> ownCollider_;
    engine::ParticleEmitter& sparks_;
};
