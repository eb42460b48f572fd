#pragma once

#include <type_traits>

#include "ecs/framework/ContextBase.h"
#include "ecs/framework/Entity.h"

namespace ecs {

// The interfaces that entity classes of several contexts share for a component
// they all carry are empty, non-virtual bases: a table of virtual functions
// would put one more pointer in every entity object, and a pass over many
// entities reads each of those objects. The entity classes are standard-layout,
// so an interface base has the entity's own address and leads back to it.
template <class TInterface>
[[nodiscard]] Entity& EntityOfInterface(TInterface& shared) {
    static_assert(std::is_empty_v<TInterface> && !std::is_polymorphic_v<TInterface>);
    return *static_cast<Entity*>(static_cast<void*>(&shared));
}
template <class TInterface>
[[nodiscard]] const Entity& EntityOfInterface(const TInterface& shared) {
    static_assert(std::is_empty_v<TInterface> && !std::is_polymorphic_v<TInterface>);
    return *static_cast<const Entity*>(static_cast<const void*>(&shared));
}

// The index that the entity's context gives the component the catalogue shares as number `shared`.
[[nodiscard]] inline int SharedComponentIndex(const Entity& entity, int shared) {
    return entity.context().contextInfo().sharedIndices[static_cast<std::size_t>(shared)];
}

}  // namespace ecs
