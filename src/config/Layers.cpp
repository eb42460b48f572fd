#include "config/Layers.h"

#include <cassert>

std::optional<Layer> Layers::FromName(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) {
            return static_cast<Layer>(i);
        }
    }
    return std::nullopt;
}

std::string_view Layers::Name(Layer layer) {
    const auto index = static_cast<std::size_t>(layer);
    assert(index < Names.size());
    return Names[index];
}

std::uint32_t Layers::Mask(Layer layer) { return 1U << static_cast<std::uint32_t>(layer); }
