#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"
#include "generated/GameComponents.h"
#include "presentation/IView.h"

class Contexts;

// The point the camera rig follows: its object sits at the Position of a Game
// entity flagged CameraTarget, which it makes itself.
class CameraTargetBehaviour final : public engine::Behaviour, public IView, public IPositionListener {
  public:
    // The entity goes into the Game context of contexts, which outlives the object.
    explicit CameraTargetBehaviour(Contexts& contexts) : contexts_(contexts) {}

    // Makes the entity in the Game context with Position zero, View this and the
    // CameraTarget flag, and registers as its Position listener.
    void OnCreate() override;

    // The view is its own entity's from creation on; nothing to bind.
    void Link(GameEntity& entity) override;
    [[nodiscard]] engine::Transform& GetTransform() override { return transform(); }
    // Moves the object to the world position value.
    void OnPosition(GameEntity& entity, const glm::vec3& value) override;

    [[nodiscard]] GameEntity* entity() const { return entity_; }

  private:
    Contexts& contexts_;
    GameEntity* entity_ = nullptr;
};
