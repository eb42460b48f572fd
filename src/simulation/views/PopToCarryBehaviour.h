#pragma once

#include "simulation/views/PopViewBehaviour.h"

namespace engine {
class ColliderBehaviour;
}

// The view of a pop to carry (in the tray, in a merge slot or while dragged). Its
// collider is in the physics world on the pop-carry layer, where the pointer
// picks pops up.
class PopToCarryBehaviour final : public PopViewBehaviour, public IPopMultiplierListener {
  public:
    PopToCarryBehaviour(engine::MeshRenderer& meshRenderer, engine::TextMesh3D& text,
                        engine::ColliderBehaviour& collider, engine::TweenManager& tweens);

    // Binds, registers for Position, Scale, PopMultiplier and Destroyed, then takes
    // place and scale from the entity (no pop-in), colours the mesh by PopToCarry,
    // labels the multiplier and gives the entity the collider.
    void Link(GameEntity& entity) override;
    void OnPopMultiplier(GameEntity& entity, std::int32_t value) override;

  protected:
    void StopListening(GameEntity& entity) override;
};
