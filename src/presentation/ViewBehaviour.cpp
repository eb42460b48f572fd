#include "presentation/ViewBehaviour.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "generated/GameEntity.h"
#include "presentation/EntityLink.h"
#include "presentation/PoolMember.h"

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
    if (auto* member = sceneObject().GetBehaviour<PoolMember>(); member != nullptr) {
        member->ReturnToPool();
        return;
    }
    // Made outside the pools (a "Player" above all): nothing keeps it.
    sceneObject().scene().Destroy(sceneObject());
}

void ViewBehaviour::StopListening(GameEntity& entity) {
    if (entity.hasGameDestroyedListener()) {
        entity.RemoveGameDestroyedListener(this);
    }
}
