/*
 * Ties a scene object to an entity through a behaviour kept on the object itself: linking retains
 * the entity in that behaviour's name, and unlinking releases it under the same name. The
 * behaviour stays on the object after unlinking, so a later link finds and reuses it.
 */
#include "presentation/EntityLink.h"

#include "ecs/framework/EcsException.h"
#include "ecs/framework/Entity.h"
#include "engine/scene/SceneObject.h"

void EntityLink::Link(engine::SceneObject& object, ecs::Entity& entity) {
    auto* link = object.GetBehaviour<EntityLink>();
    if (link == nullptr) {
        link = &object.AddBehaviour<EntityLink>();
    }
    if (link->entity_ != nullptr) {
        throw ecs::EcsException("Could not link " + object.name() + " to " + entity.ToString() +
                                    "!\nIt is already linked to " + link->entity_->ToString() + ".",
                                "Unlink the object before linking it again.");
    }
    entity.Retain(link);
    link->entity_ = &entity;
}

void EntityLink::Unlink(engine::SceneObject& object) {
    auto* link = object.GetBehaviour<EntityLink>();
    if (link == nullptr || link->entity_ == nullptr) {
        throw ecs::EcsException("Could not unlink " + object.name() + "!\nIt is not linked to an entity.",
                                "Only unlink objects that were linked.");
    }
    ecs::Entity* entity = link->entity_;
    // Cleared before the release, so the link no longer names the entity by the time Release runs.
    link->entity_ = nullptr;
    entity->Release(link);
}

ecs::Entity* EntityLink::LinkedEntity(const engine::SceneObject& object) {
    const auto* link = object.GetBehaviour<EntityLink>();
    return link == nullptr ? nullptr : link->entity_;
}
