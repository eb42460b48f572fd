#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

// Object templates by asset name. A template is a factory that fills a fresh,
// active root object (named after the asset) with its behaviours and children.
class TemplateRegistry {
  public:
    using Factory = std::function<void(SceneObject& root)>;

    // Registers or replaces the template of an asset name.
    void Register(std::string assetName, Factory factory);
    bool Contains(std::string_view assetName) const;
    // The factory of an asset name, or nullptr if none is registered.
    const Factory* Find(std::string_view assetName) const;

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
