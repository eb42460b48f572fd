#pragma once

class GameEntity;

namespace engine {
class Transform;
}

// What every view behaviour offers: a scene object that shows one Game entity.
// Views are made by AddViewSystem from pooled objects and hand their object back
// to its pool when their entity goes.
class IView {
  public:
    virtual ~IView() = default;

    // Links the view's object to the entity (EntityLink), registers the view as
    // listener of what it follows (always Destroyed), then sets the object up from
    // the entity's current components.
    virtual void Link(GameEntity& entity) = 0;
    // The transform of the view's object.
    [[nodiscard]] virtual engine::Transform& GetTransform() = 0;
};
