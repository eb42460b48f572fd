#include "presentation/ViewBehaviour.h"

#include "engine/scene/SceneObject.h"
#include "generated/GameEntity.h"
#include "presentation/EntityLink.h"
#include "presentation/PoolController.h"

void ViewBehaviour::Bind(GameEntity& entity) {
    EntityLink::Link(sceneObject(), entity);
    linkedEntity_ = &entity;
    entity.AddGameDestroyedListener(this);
}

void ViewBehaviour::Unbind(GameEntity& entity) {
    EntityLink::Unlink(sceneObject());
    linkedEntity_ = nullptr;
    // A destroyed entity sheds every component in this frame's cleanup anyway.
    if (!entity.isDestroyed()) {
        StopListening(entity);
    }
}

void ViewBehaviour::ReturnObject() {
    PoolController::Return(sceneObject().name(), sceneObject());
}

void ViewBehaviour::StopListening(GameEntity& entity) {
    if (entity.hasGameDestroyedListener()) {
        entity.RemoveGameDestroyedListener(this);
    }
}
