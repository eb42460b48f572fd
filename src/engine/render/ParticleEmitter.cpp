/*
 * Keeps the play clock: Play rewinds it, and Update advances it while playing.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/time/Time.h"

namespace engine {

void ParticleEmitter::Play() {
    playing_ = true;
    playTime_ = 0.0F;
}

void ParticleEmitter::Update() {
    if (playing_) {
        playTime_ += time().deltaTime();
    }
}

}  // namespace engine
