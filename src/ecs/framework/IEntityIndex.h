#pragma once

#include <string>

namespace ecs {

// An index of a context's entities by a key, registered with the context under a name.
class IEntityIndex {
  public:
    virtual ~IEntityIndex() = default;
    // The name the index is registered and fetched under.
    [[nodiscard]] virtual const std::string& name() const = 0;
};

}  // namespace ecs
