#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/RenderMaterial.h"

namespace engine {

// The materials renderers name, by name; the game fills it from its configuration.
class MaterialLibrary {
  public:
    void Set(std::string name, const RenderMaterial& material);
    // The named material, or the plain white default for an empty or unknown name.
    [[nodiscard]] const RenderMaterial& Find(std::string_view name) const;

  private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, RenderMaterial, NameHash, std::equal_to<>> materials_;
    RenderMaterial default_;
};

}  // namespace engine
