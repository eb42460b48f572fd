#pragma once

#include "presentation/ViewBehaviour.h"

namespace engine {
class AudioSource;
}

// The view of a sound entity: placed once at the entity's Position, plays its
// source while linked.
class SoundBehaviour final : public ViewBehaviour {
  public:
    // source lives on this object or a child.
    explicit SoundBehaviour(engine::AudioSource& source) : source_(source) {}

    // Binds, registers for Destroyed, places the object at Position (when the
    // entity has one) and plays the source from its start.
    void Link(GameEntity& entity) override;
    // Stops the source, unlinks and returns the object under its own name.
    void OnDestroyed(GameEntity& entity) override;

    [[nodiscard]] engine::AudioSource& source() const { return source_; }

  private:
    engine::AudioSource& source_;
};
