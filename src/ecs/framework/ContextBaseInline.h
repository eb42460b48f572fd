/*
 * Passes one component change of an entity on to whoever is registered for that component index.
 * Swaps, adds and removals go to the groups with the component objects involved, while a write in
 * place goes to collectors alone, because the old values are already overwritten.
 */
#pragma once

#include "ecs/framework/ContextBase.h"
#include "ecs/framework/GroupBaseInline.h"

namespace ecs {

// Forced inline: it is the whole of a replace once the component is written.
[[gnu::always_inline]] inline void ContextBase::OnComponentReplaced(Entity& entity, int index,
                                                                    IComponent* previous,
                                                                    IComponent* replacement) {
    for (GroupBase* group : groupsForIndex_[static_cast<std::size_t>(index)]) {
        group->UpdateEntity(entity, index, previous, replacement);
    }
}

[[gnu::always_inline]] inline void ContextBase::OnComponentWrittenInPlace(Entity& entity, int index) {
    for (const InPlaceWatcher& watcher : inPlaceWatchers_[static_cast<std::size_t>(index)]) {
        // A watcher with holdsEveryOwner skips the group lookup; the others collect only entities
        // their group contains.
        if (watcher.holdsEveryOwner || watcher.group->ContainsEntity(entity)) {
            watcher.collector->Collect(entity);
        }
    }
}

inline void ContextBase::OnComponentAddedOrRemoved(Entity& entity, int index, IComponent* component) {
    for (GroupBase* group : groupsForIndex_[static_cast<std::size_t>(index)]) {
        group->HandleEntity(entity, index, component);
    }
}

}  // namespace ecs
