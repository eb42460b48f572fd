/*
 * Shows a particle effect for one entity. Link binds first, then sets colours and material, starts
 * the main emitter and last places the object from the entity.
 */
#include "presentation/ParticleBehaviour.h"

#include <array>
#include <utility>

#include "engine/render/ParticleEmitter.h"
#include "generated/GameEntity.h"

namespace {
// A pop has six colours; the game configuration holds a material for each.
constexpr int kPopColourCount = 6;
}  // namespace

ParticleBehaviour::ParticleBehaviour(engine::ParticleEmitter& parentParticleSystem,
                                     std::vector<engine::ParticleEmitter*> colorChangeParticles)
    : parentParticleSystem_(parentParticleSystem), colorChangeParticles_(std::move(colorChangeParticles)) {}

// A remainder takes the sign of the dividend in C++: index -1 gives -1, adding 6 makes 5, and the
// outer remainder keeps 5. Index 7 gives 1, then 7, then 1 again.
const std::string& ParticleBehaviour::PopMaterialName(int index) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<std::string, kPopColourCount> names = {
        "PopMaterials[0]", "PopMaterials[1]", "PopMaterials[2]",
        "PopMaterials[3]", "PopMaterials[4]", "PopMaterials[5]",
    };
    // Non-negative remainder, so a negative index still names a colour.
    return names[static_cast<std::size_t>(((index % kPopColourCount) + kPopColourCount) % kPopColourCount)];
}

void ParticleBehaviour::Link(GameEntity& entity) {
    BindAndFollow(entity);
    if (entity.hasParticle() && entity.particle().ChangeColor) {
        for (engine::ParticleEmitter* emitter : colorChangeParticles_) {
            emitter->startColor(entity.particle().Color);
        }
    }
    if (entity.hasParticleColorIndex()) {
        parentParticleSystem_.material(PopMaterialName(entity.particleColorIndex().Index));
    }
    parentParticleSystem_.Play();
    PlaceFrom(entity);
}

void ParticleBehaviour::OnDestroyed(GameEntity& entity) {
    // Unbinding comes before the return, as a returned object may be handed out for another
    // entity.
    Unbind(entity);
    parentParticleSystem_.Stop();
    ReturnObject();
}
