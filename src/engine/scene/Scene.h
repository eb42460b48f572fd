#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"

namespace engine {

class Time;

// Owns the scene objects, builds them from templates and runs the hooks of
// the active ones. Destruction is deferred to FlushDestroyed so a hook may
// destroy anything, itself included, while the scene walks its objects.
class Scene {
  public:
    using DestroyListener = std::function<void(SceneObject&)>;

    explicit Scene(const Time& time);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const Time& time() const { return time_; }
    TemplateRegistry& templates() { return templates_; }
    const TemplateRegistry& templates() const { return templates_; }

    // A new, active, empty object at the root.
    SceneObject& CreateObject(std::string name);
    // Builds the template of assetName (root named after it), under parent if given
    // (keeping the template's local pose). Throws std::out_of_range naming the asset if
    // no template is registered.
    SceneObject& Instantiate(std::string_view assetName, Transform* parent = nullptr);
    // The first live object with this name, active or not, or nullptr.
    SceneObject* Find(std::string_view name) const;
    // Marks the object and its subtree; OnDisable, OnDestroy and the listeners run in
    // FlushDestroyed, then the objects are freed.
    void Destroy(SceneObject& object);
    // Called with each object about to be freed (e.g. to drop tweens aimed at it).
    void AddDestroyListener(DestroyListener listener);

    // Frame steps, each over the objects alive when it begins. Pending OnStart hooks
    // run first in RunFixedUpdate and RunUpdate. A step skips the behaviours that left
    // its hook at the default, and objects with none that use it.
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Frees the objects marked by Destroy.
    void FlushDestroyed();

    // Live objects, destroyed-but-not-flushed ones included.
    std::size_t objectCount() const { return objects_.size(); }
    // The objects in creation order, for read-only traversal.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

  private:
    void RunPendingStarts();
    template <typename Hook>
    void RunHook(const char* what, Behaviour::HookBit bit, Hook hook);
    void MarkDestroyed(SceneObject& object);

    const Time& time_;
    TemplateRegistry templates_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<DestroyListener> destroyListeners_;
    std::size_t pendingDestroys_ = 0;
    bool tearingDown_ = false;
};

}  // namespace engine
