#pragma once

#include <span>
#include <string_view>
#include <typeinfo>

namespace ecs {

// What a context is called and what its component indices mean, for printing.
struct ContextInfo {
    std::string_view name;
    std::span<const std::string_view> componentNames;
    std::span<const std::type_info* const> componentTypes;
};

}  // namespace ecs
