#pragma once

#include "engine/scene/Behaviour.h"
#include "generated/GameComponents.h"
#include "presentation/IView.h"

// The common ground of the pooled views: the link to the entity shown, the
// Destroyed registration and the hand-back to the pool. A view is bound from
// Link until its entity goes; while pooled it shows nothing.
class ViewBehaviour : public engine::Behaviour, public IView, public IGameDestroyedListener {
  public:
    [[nodiscard]] engine::Transform& GetTransform() override { return transform(); }
    // The entity shown, nullptr while the object waits in its pool.
    [[nodiscard]] GameEntity* linkedEntity() const { return linkedEntity_; }

  protected:
    // Links the object to the entity, remembers it and registers as its Destroyed listener.
    void Bind(GameEntity& entity);
    // Unlinks the object and forgets the entity. An entity that lives on (it lost its
    // view without being destroyed) also loses this view's registrations, so a pooled
    // or reused view never hears from it again.
    void Unbind(GameEntity& entity);
    // Hands the object back to the pool it was made for; one made outside the pools
    // is destroyed.
    void ReturnObject();
    // Removes the registrations Bind and the derived view made; entity is alive.
    virtual void StopListening(GameEntity& entity);

  private:
    GameEntity* linkedEntity_ = nullptr;
};
