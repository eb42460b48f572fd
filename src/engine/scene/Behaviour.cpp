/*
 * Reaches the object, transform, scene and clock through the owner pointer, so these work only
 * once a behaviour is attached, and turns a change of the enabled flag into OnEnable or OnDisable.
 */
#include "engine/scene/Behaviour.h"

#include "engine/platform/Contract.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject& Behaviour::sceneObject() const {
    PC_ASSERT(owner_ != nullptr, "a behaviour is used before it was added to an object");
    return *owner_;
}

Transform& Behaviour::transform() const {
    return sceneObject().transform();
}

Scene& Behaviour::scene() const {
    return sceneObject().scene();
}

const Time& Behaviour::time() const {
    return scene().time();
}

void Behaviour::enabled(bool value) {
    if (value == enabled_) {
        return;
    }
    // Without an active object only the flag changes; OnEnable then comes from SceneObject, when
    // it attaches the behaviour or becomes active.
    const bool object_active = owner_ != nullptr && owner_->activeInHierarchy() && !owner_->isDestroyed();
    enabled_ = value;
    if (object_active) {
        if (value) {
            OnEnable();
        } else {
            OnDisable();
        }
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy() && !owner_->isDestroyed();
}

}  // namespace engine
