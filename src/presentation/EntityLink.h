#pragma once

#include "engine/scene/Behaviour.h"

namespace ecs {
class Entity;
}

namespace engine {
class SceneObject;
}

// Records which entity a scene object shows and holds a retain on it (the link is
// the owner) from Link until Unlink, so the entity object is not reused while a
// view still refers to it. Unlink before the object is destroyed.
class EntityLink final : public engine::Behaviour {
  public:
    // Links the object to the entity and retains it. Throws ecs::EcsException when
    // the object is already linked.
    static void Link(engine::SceneObject& object, ecs::Entity& entity);
    // Releases the entity and clears the link. Throws ecs::EcsException when the
    // object is not linked.
    static void Unlink(engine::SceneObject& object);
    // The entity the object is linked to, or nullptr.
    [[nodiscard]] static ecs::Entity* LinkedEntity(const engine::SceneObject& object);

    [[nodiscard]] ecs::Entity* entity() const { return entity_; }

  private:
    ecs::Entity* entity_ = nullptr;
};
