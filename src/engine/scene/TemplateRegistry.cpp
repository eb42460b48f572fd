/*
 * Keeps one factory per asset name for Scene::Instantiate to look up.
 */
#include "engine/scene/TemplateRegistry.h"

#include "engine/platform/Contract.h"

namespace engine {

void TemplateRegistry::Register(std::string assetName, Factory factory) {
    PC_ASSERT(factory, "a template needs a factory");
    factories_.insert_or_assign(std::move(assetName), std::move(factory));
}

bool TemplateRegistry::Contains(std::string_view assetName) const {
    return factories_.contains(assetName);
}

const TemplateRegistry::Factory* TemplateRegistry::Find(std::string_view assetName) const {
    const auto found = factories_.find(assetName);
    // Map entries do not move, so the pointer stays valid while other names are registered;
    // registering the same name again replaces the function behind it.
    return found == factories_.end() ? nullptr : &found->second;
}

}  // namespace engine
