/*
 * Answers entity lookups by key through the named indexes of the Game context, casting each index
 * back to its concrete type before use.
 */
#include "ecs/ContextExtension.h"

#include <cstdint>

#include "ecs/framework/EntityIndex.h"
#include "generated/Contexts.h"

namespace {

template <class TKey>
GameEntity* FindUnique(GameContext& context, std::string_view name, const TKey& key) {
    // The cast is unchecked: the index under this name must really be a primary one with exactly
    // this TKey, otherwise the behaviour is undefined.
    return static_cast<ecs::PrimaryEntityIndex<GameEntity, TKey>&>(context.GetEntityIndex(name))
        .GetEntity(key);
}

ecs::EntityIndex<GameEntity, std::int32_t>& CircleHoles(GameContext& context) {
    return static_cast<ecs::EntityIndex<GameEntity, std::int32_t>&>(context.GetEntityIndex(Contexts::Circle));
}

}  // namespace

GameEntity* ContextExtension::GetEntityWithCollider(GameContext& context, engine::Collider* collider) {
    return FindUnique<engine::Collider*>(context, Contexts::Collider, collider);
}

GameEntity* ContextExtension::GetMergeSlotWithIndex(GameContext& context, int index) {
    return FindUnique<std::int32_t>(context, Contexts::MergeSlot, index);
}

GameEntity* ContextExtension::GetSlotPopWithIndex(GameContext& context, int index) {
    return FindUnique<std::int32_t>(context, Contexts::PopSlot, index);
}

const std::vector<GameEntity*>& ContextExtension::GetCircleHolesWithIndex(GameContext& context, int index) {
    // Hands on the index's reference rather than a copy, so finish with it before changing which
    // entities belong to the circle.
    return CircleHoles(context).GetEntities(index);
}

void ContextExtension::ReserveCircleHoles(GameContext& context, int index, std::size_t count) {
    CircleHoles(context).ReserveKey(index, count);
}
