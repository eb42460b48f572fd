#pragma once

namespace ecs {

// Base of every component class. Components are plain data; the context
// recycles them through one pool per component index. Copyable, so that an
// event system can keep a copy of what it announces.
class IComponent {
  public:
    IComponent() = default;
    IComponent(const IComponent&) = default;
    IComponent& operator=(const IComponent&) = default;
    virtual ~IComponent() = default;
};

}  // namespace ecs
