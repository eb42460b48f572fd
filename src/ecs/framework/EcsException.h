#pragma once

#include <stdexcept>
#include <string>

namespace ecs {

// A broken rule of the framework. The full text is the message, a line feed
// and a hint that says how to avoid it.
class EcsException : public std::runtime_error {
  public:
    EcsException(const std::string& message, const std::string& hint)
        : std::runtime_error(message + "\n" + hint) {}
};

}  // namespace ecs

namespace ecs {

// The error of setting a unique component on a context that already has it.
inline EcsException UniqueComponentAlreadySet(const std::string& component, const std::string& context,
                                              const std::string& className, const std::string& entityGetter) {
    return EcsException(
        "Could not set " + component + "!\n" + context + " already has an entity with " + className + "!",
        "You should check if the context already has a " + entityGetter +
            " before setting it or use context.Replace" + component + "().");
}

}  // namespace ecs
