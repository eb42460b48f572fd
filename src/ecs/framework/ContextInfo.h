#pragma once

#include <span>
#include <string_view>
#include <typeinfo>

namespace ecs {

struct ComponentClass;

// What a context is called and what its component indices mean, for printing,
// and, where the catalogue gives them, the classes of its indices (empty: learnt
// from the first object of each), and the indices of the components that
// several contexts share.
struct ContextInfo {
    std::string_view name;
    std::span<const std::string_view> componentNames;
    std::span<const std::type_info* const> componentTypes;
    std::span<const ComponentClass> componentClasses = {};
    // By the catalogue's number for each shared component: its index here, or -1.
    std::span<const int> sharedIndices = {};
};

}  // namespace ecs
