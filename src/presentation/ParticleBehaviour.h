#pragma once

#include <string>
#include <vector>

#include "presentation/View.h"

namespace engine {
class ParticleEmitter;
}

// The view of a particle effect: plays its main emitter while linked, tinted and
// given a pop material from the entity, and follows Position and Rotation.
class ParticleBehaviour final : public View {
  public:
    // parentParticleSystem is played; colorChangeParticles take Particle.Color when
    // the entity asks for it. The emitters live on this object or its children.
    ParticleBehaviour(engine::ParticleEmitter& parentParticleSystem,
                      std::vector<engine::ParticleEmitter*> colorChangeParticles);

    // The name under which renderers find PopMaterials[index % 6] of the game
    // configuration (which always holds six); a negative index wraps round.
    [[nodiscard]] static const std::string& PopMaterialName(int index);

    // Binds, registers for Position, Rotation and Destroyed, sets colours and the
    // material from Particle and ParticleColorIndex, plays, and places the object.
    void Link(GameEntity& entity) override;
    // Unlinks, stops the main emitter and returns the object under its own name.
    void OnDestroyed(GameEntity& entity) override;

    [[nodiscard]] engine::ParticleEmitter& parentParticleSystem() const { return parentParticleSystem_; }

  private:
    engine::ParticleEmitter& parentParticleSystem_;
    std::vector<engine::ParticleEmitter*> colorChangeParticles_;
};
