/*
 * Passes a component replacement on to a group's observers: UpdateEntity drops entities outside
 * the group, then Notify walks the removed list and the added list, leaving membership untouched.
 */
#pragma once

#include "ecs/framework/CollectorInline.h"
#include "ecs/framework/Entity.h"
#include "ecs/framework/GroupBase.h"

namespace ecs {

inline bool GroupBase::ContainsEntity(const Entity& entity) const {
    const auto id = static_cast<std::size_t>(entity.id());
    // The size test guards the read, as an id beyond the table has never joined; id 70 is bit 6 of
    // word 1.
    return id / 64 < isMember_.size() && ((isMember_[id / 64] >> (id % 64)) & 1U) != 0;
}

inline void GroupBase::UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* current) {
    // A replace counts as leaving with the old component and joining with the new one.
    if (!ContainsEntity(entity)) {
        return;
    }
    // An observer in both lists is told twice, first with the old component.
    Notify(removedObservers_, &IGroupObserver::OnEntityRemoved, entity, index, previous);
    Notify(addedObservers_, &IGroupObserver::OnEntityAdded, entity, index, current);
}

inline void GroupBase::Notify(const std::vector<Observer>& observers, ObserverEvent event, Entity& entity,
                              int index, IComponent* component) {
    for (const Observer& observer : observers) {
        if (observer.collector != nullptr) {
            observer.collector->Collect(entity);
        } else {
            (observer.observer->*event)(*this, entity, index, component);
        }
    }
}

}  // namespace ecs
