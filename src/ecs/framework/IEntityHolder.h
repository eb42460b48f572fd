#pragma once

namespace ecs {

class Entity;

// A framework object that retains entities by count instead of in their owner
// set, and keeps its own record of which entities it holds. The record answers
// Entity::IsOwner for it and guards it against retaining one entity twice.
class IEntityHolder {
  public:
    // Whether this holder holds a retain on the entity now.
    [[nodiscard]] virtual bool Holds(const Entity& entity) const = 0;

  protected:
    ~IEntityHolder() = default;
};

}  // namespace ecs
