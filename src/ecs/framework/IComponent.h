#pragma once

namespace ecs {

// Base of every component class. Components are plain data; the context
// recycles them through one pool per component index.
class IComponent {
  public:
    virtual ~IComponent() = default;
};

}  // namespace ecs
