/*
 * Holds the objects in one list in creation order and drives their behaviours step by step.
 * Destroy only marks an object and its subtree; the steps skip marked ones, and FlushDestroyed
 * later runs their last hooks and frees them. That flush must not be called from inside a step,
 * whose loops index the list up to a count taken beforehand. Steps pass over idle objects by flags
 * that SceneObject::Attach raises and the steps lower once they learn that nothing needs them.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/Contract.h"
#include "engine/time/detail/GuardedCall.h"

namespace engine {

Scene::Scene(const Time& time) : time_(time) {}

Scene::~Scene() {
    // Hooks still see a whole scene; listeners may be gone already, so they are not called.
    tearingDown_ = true;
    for (const auto& object : objects_) {
        if (!object->destroyed_) {
            MarkDestroyed(*object);
        }
    }
    FlushDestroyed();
}

SceneObject& Scene::CreateObject(std::string name) {
    // The list holds pointers, so references to objects stay valid when a hook creates more and
    // the list grows.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    return *objects_.back();
}

SceneObject& Scene::Instantiate(std::string_view assetName, Transform* parent) {
    const TemplateRegistry::Factory* factory = templates_.Find(assetName);
    PC_ASSERT(factory != nullptr, "No template is registered for asset '" + std::string(assetName) + "'");
    SceneObject& root = CreateObject(std::string(assetName));
    if (parent != nullptr) {
        // Done before the factory runs, so behaviours it adds are judged by the parent's state:
        // under an inactive parent they get OnCreate but no OnEnable.
        root.transform().SetParent(parent, false);
    }
    (*factory)(root);
    return root;
}

SceneObject* Scene::Find(std::string_view name) const {
    // Instances of one template share a name; the oldest live one is found.
    for (const auto& object : objects_) {
        if (!object->destroyed_ && object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::Destroy(SceneObject& object) {
    if (!object.destroyed_) {
        MarkDestroyed(object);
    }
}

void Scene::MarkDestroyed(SceneObject& object) {
    object.destroyed_ = true;
    ++pendingDestroys_;
    for (const Transform* child : object.transform().children()) {
        // A child already marked had its own subtree marked at that time, and counting it again is
        // avoided.
        if (!child->sceneObject().destroyed_) {
            MarkDestroyed(child->sceneObject());
        }
    }
}

void Scene::AddDestroyListener(DestroyListener listener) {
    destroyListeners_.push_back(std::move(listener));
}

template <typename Hook>
void Scene::RunHook(const char* what, Behaviour::HookBit bit, Hook hook) {
    // Index loops and counts taken up front: hooks may create objects or add behaviours,
    // which join in the next step.
    const std::size_t object_count = objects_.size();
    for (std::size_t i = 0; i < object_count; ++i) {
        SceneObject& object = *objects_[i];
        // The two cheap flags are tested before the walk up the ancestors. An object destroyed by
        // an earlier hook of this same step is skipped here.
        if (object.destroyed_ || (object.usedHooks_ & bit) == 0 || !object.activeInHierarchy()) {
            continue;
        }
        bool dropped = false;
        const std::size_t behaviour_count = object.behaviours_.size();
        for (std::size_t b = 0; b < behaviour_count; ++b) {
            Behaviour& behaviour = *object.behaviours_[b];
            // Tested for each behaviour anew, as the hook before it may have disabled it or
            // destroyed the object. One added since the last start pass has no OnStart behind it
            // yet and waits.
            if (behaviour.uses(bit) && behaviour.started_ && behaviour.isActiveAndEnabled()) {
                GuardedCall(what, [&] { hook(behaviour); });
                // A default hook reports itself unused while it runs, so the first call is what
                // reveals it.
                dropped = dropped || !behaviour.uses(bit);
            }
        }
        // Rescanned in full, as the hooks may have added behaviours to this object.
        if (dropped && std::none_of(object.behaviours_.begin(), object.behaviours_.end(),
                                    [bit](const auto& behaviour) { return behaviour->uses(bit); })) {
            // With 7 in usedHooks_ and the Update bit 2, 5 remains, which leaves the other two
            // hooks on. The next Attach sets all three again.
            object.usedHooks_ = static_cast<std::uint8_t>(object.usedHooks_ & ~bit);
        }
    }
}

void Scene::RunPendingStarts() {
    const std::size_t object_count = objects_.size();
    for (std::size_t i = 0; i < object_count; ++i) {
        SceneObject& object = *objects_[i];
        if (!object.pendingStarts_ || object.destroyed_ || !object.activeInHierarchy()) {
            continue;
        }
        // The size is read on every round, so a behaviour that OnStart adds to this object can
        // start in the same pass, while objects created meanwhile lie beyond object_count.
        for (std::size_t b = 0; b < object.behaviours_.size(); ++b) {
            Behaviour& behaviour = *object.behaviours_[b];
            if (!behaviour.started_ && behaviour.isActiveAndEnabled()) {
                // Set before the call, so OnStart is not repeated even if it throws.
                behaviour.started_ = true;
                GuardedCall("OnStart", [&] { behaviour.OnStart(); });
            }
        }
        // Disabled ones, or ones an OnStart hook disabled or deactivated, wait their turn.
        object.pendingStarts_ = std::any_of(object.behaviours_.begin(), object.behaviours_.end(),
                                            [](const auto& behaviour) { return !behaviour->started_; });
    }
}

void Scene::RunFixedUpdate() {
    RunPendingStarts();
    RunHook("FixedUpdate", Behaviour::kFixedUpdateHook,
            [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
}

void Scene::RunUpdate() {
    RunPendingStarts();
    RunHook("Update", Behaviour::kUpdateHook, [](Behaviour& behaviour) { behaviour.Update(); });
}

void Scene::RunLateUpdate() {
    // No starts are run here: a behaviour added during Update gets its first LateUpdate only after
    // a later fixed or normal update has started it.
    RunHook("LateUpdate", Behaviour::kLateUpdateHook, [](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

void Scene::FlushDestroyed() {
    if (pendingDestroys_ == 0) {
        return;
    }
    // Hooks of dying objects may destroy more; go round until nothing is pending.
    while (pendingDestroys_ > 0) {
        // Reset before the walk, so it counts only what the hooks mark from here on. If the object
        // at index 2 destroys the one at index 0, the walk is already past it, the count becomes 1
        // and another round picks it up.
        pendingDestroys_ = 0;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            SceneObject& object = *objects_[i];
            if (!object.destroyed_ || object.destroyHooksRun_) {
                continue;
            }
            object.destroyHooksRun_ = true;
            // The parent may already be destroyed too, but it is still alive here.
            const bool was_active = object.activeInHierarchy();
            for (const auto& behaviour : object.behaviours_) {
                // isActiveAndEnabled is false for a marked object, so the state is put together
                // from its parts.
                if (was_active && behaviour->enabled_) {
                    GuardedCall("OnDisable", [&] { behaviour->OnDisable(); });
                }
                GuardedCall("OnDestroy", [&] { behaviour->OnDestroy(); });
            }
            if (!tearingDown_) {
                for (const auto& listener : destroyListeners_) {
                    GuardedCall("Destroy listener", [&] { listener(object); });
                }
            }
        }
    }
    // Free only after every hook ran, so no hook sees a half-freed subtree.
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& object) { return object->destroyed_; });
}

}  // namespace engine
