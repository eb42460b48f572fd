/*
 * Keeps one material per name, a later Set replacing the earlier one.
 */
#include "engine/render/MaterialLibrary.h"

namespace engine {

void MaterialLibrary::Set(std::string name, const RenderMaterial& material) {
    materials_.insert_or_assign(std::move(name), material);
}

const RenderMaterial& MaterialLibrary::Find(std::string_view name) const {
    // The transparent hash lets a view search without building a string.
    const auto found = materials_.find(name);
    return found == materials_.end() ? default_ : found->second;
}

}  // namespace engine
