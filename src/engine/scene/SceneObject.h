#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A named object of a scene: an active flag, a transform and behaviours.
// Created and owned by a Scene; its address is stable for its whole life.
class SceneObject {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const;
    // Shows or hides this object and its subtree; behaviours get OnEnable/OnDisable
    // where their active state changes.
    void SetActive(bool value);
    // Marked by Scene::Destroy; it is removed at the end of the frame.
    bool isDestroyed() const { return destroyed_; }

    // The first direct child with this name, or nullptr.
    SceneObject* FindChild(std::string_view name) const;
    std::size_t childCount() const { return transform_.childCount(); }
    // The direct child at index (below childCount()), in the order children were added.
    SceneObject& GetChild(std::size_t index) const { return transform_.GetChild(index).sceneObject(); }

    // Adds a behaviour: OnCreate at once, then OnEnable if the object is active.
    template <typename T, typename... Args>
    T& AddBehaviour(Args&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *behaviour;
        Attach(std::move(behaviour));
        return added;
    }

    // The first behaviour of type T (or derived from it) on this object, or nullptr.
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& behaviour : behaviours_) {
            if (auto* found = dynamic_cast<T*>(behaviour.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // The first T on this object or its descendants, depth first; inactive objects
    // are skipped unless includeInactive.
    template <typename T>
    T* GetBehaviourInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetBehaviour<T>()) {
            return own;
        }
        for (const Transform* child : transform_.children()) {
            if (T* found = child->sceneObject().template GetBehaviourInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    std::span<const std::unique_ptr<Behaviour>> behaviours() const { return behaviours_; }

  private:
    friend class Transform;
    friend class Scene;

    void Attach(std::unique_ptr<Behaviour> behaviour);
    // Sends OnEnable/OnDisable through the subtree if the hierarchy state changed.
    void OnHierarchyActiveChanged(bool was_active);
    void NotifyActive(bool active);

    Scene& scene_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool destroyHooksRun_ = false;
    // Hooks some behaviour here may still use, and whether one may still await OnStart:
    // the scene's walks skip objects with nothing to run.
    std::uint8_t usedHooks_ = 0;
    bool pendingStarts_ = false;
};

}  // namespace engine
