/*
 * Plays one sound for an entity: the object is placed before the source starts, and silenced
 * before it is handed back.
 */
#include "presentation/SoundBehaviour.h"

#include "engine/scene/Transform.h"
#include "engine/services/AudioSource.h"
#include "generated/GameEntity.h"

void SoundBehaviour::Link(GameEntity& entity) {
    Bind(entity);
    if (entity.hasPosition()) {
        transform().position(entity.position().Value);
    }
    source_.Play();
}

void SoundBehaviour::OnDestroyed(GameEntity& entity) {
    source_.Stop();
    Unbind(entity);
    ReturnObject();
}
