#pragma once

#include <cstddef>
#include <vector>

#include "generated/GameContext.h"

namespace engine {
class Collider;
}

// Lookups of Game entities through the entity indexes that Contexts registers.
// Entities flagged destroyed are never answered: they leave every index at once.
class ContextExtension {
  public:
    // The entity whose Collider holds the collider, or none.
    [[nodiscard]] static GameEntity* GetEntityWithCollider(GameContext& context, engine::Collider* collider);
    // The entity whose MergeSlot.Index is the value, or none.
    [[nodiscard]] static GameEntity* GetMergeSlotWithIndex(GameContext& context, int index);
    // The entity whose PopMergeIndex.Value is the value, or none.
    [[nodiscard]] static GameEntity* GetSlotPopWithIndex(GameContext& context, int index);
    // The obstacles of a circle; empty when it has none.
    [[nodiscard]] static const std::vector<GameEntity*>& GetCircleHolesWithIndex(GameContext& context,
                                                                                 int index);
    // Makes room for that many obstacles of the circle, so that building it allocates nothing.
    static void ReserveCircleHoles(GameContext& context, int index, std::size_t count);
};
