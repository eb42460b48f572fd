/*
 * Turns changes of an object's active state into OnEnable and OnDisable calls down its subtree.
 * SetActive and Transform::SetParent note the hierarchy state before their change and hand it to
 * OnHierarchyActiveChanged, which starts the walk only if the state after differs. Attach takes
 * ownership of a behaviour, flags the object for the scene's walks and sends the first hooks.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

// Behaviours go before the transform, so none outlives the object it points to.
SceneObject::~SceneObject() {
    behaviours_.clear();
}

// Ignores destroyed_, so Scene::FlushDestroyed can still tell which marked objects were active.
bool SceneObject::activeInHierarchy() const {
    for (const Transform* link = &transform_; link != nullptr; link = link->parent()) {
        if (!link->sceneObject().activeSelf_) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool value) {
    if (value == activeSelf_) {
        return;
    }
    // Under an inactive parent the state is false before and after, so only the flag changes and
    // no hook runs.
    const bool was_active = activeInHierarchy();
    activeSelf_ = value;
    OnHierarchyActiveChanged(was_active);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    Transform* child = transform_.Find(name);
    return child == nullptr ? nullptr : &child->sceneObject();
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& added = *behaviour;
    added.owner_ = this;
    behaviours_.push_back(std::move(behaviour));
    // Which hooks the newcomer uses is not known until each has been called once, so all count as
    // used.
    usedHooks_ |= Behaviour::kAllHooks;
    pendingStarts_ = true;
    added.OnCreate();
    // Read after OnCreate, which may have disabled the behaviour or deactivated or destroyed the
    // object.
    if (added.enabled_ && activeInHierarchy() && !destroyed_) {
        added.OnEnable();
    }
}

void SceneObject::OnHierarchyActiveChanged(bool was_active) {
    const bool now_active = activeInHierarchy();
    if (was_active != now_active && !destroyed_) {
        NotifyActive(now_active);
    }
}

void SceneObject::NotifyActive(bool active) {
    // Index loops: a hook may add behaviours or children while we walk.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour& behaviour = *behaviours_[i];
        if (!behaviour.enabled_) {
            continue;
        }
        if (active) {
            behaviour.OnEnable();
        } else {
            behaviour.OnDisable();
        }
    }
    for (std::size_t i = 0; i < transform_.childCount(); ++i) {
        SceneObject& child = transform_.GetChild(i).sceneObject();
        // A child that is inactive itself does not change with us.
        if (child.activeSelf_ && !child.destroyed_) {
            child.NotifyActive(active);
        }
    }
}

}  // namespace engine
