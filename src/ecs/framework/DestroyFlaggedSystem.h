#pragma once

#include <vector>

#include "ecs/framework/Group.h"
#include "ecs/framework/Systems.h"

namespace ecs {

// In the cleanup phase, destroys every entity of a group (the entities that
// carry a "destroy me" flag).
template <class TEntity>
class DestroyFlaggedSystem : public ICleanupSystem {
  public:
    explicit DestroyFlaggedSystem(Group<TEntity>& flagged) : flagged_(flagged) {}

    // Destroys every member of the flagged group.
    void Cleanup() override {
        for (TEntity* entity : flagged_.GetEntities(buffer_)) {
            entity->Destroy();
        }
    }

  private:
    Group<TEntity>& flagged_;
    std::vector<TEntity*> buffer_;
};

}  // namespace ecs
