#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "presentation/ViewBehaviour.h"

namespace engine {
class Collider;
class MeshRenderer;
class TextMesh3D;
class TweenManager;
}  // namespace engine

// What the two pop views share: a mesh coloured from PopMaterials, a number
// label, a collider handed to the entity, and a transform that follows the
// entity's Position and Scale, except that scale changes are dropped while a
// tween plays on it.
class PopViewBehaviour : public ViewBehaviour, public IPositionListener, public IScaleListener {
  public:
    void OnPosition(GameEntity& entity, const glm::vec3& value) override;
    void OnScale(GameEntity& entity, const glm::vec3& value) override;
    // Stops the scale tween, unlinks and returns the object to the pool of its name.
    void OnDestroyed(GameEntity& entity) override;

    [[nodiscard]] engine::MeshRenderer& meshRenderer() const { return meshRenderer_; }
    [[nodiscard]] engine::TextMesh3D& text() const { return text_; }
    [[nodiscard]] engine::Collider& collider() const { return collider_; }

  protected:
    // The renderers live on this object or its children; the collider outlives the
    // view. The scale tweens are those of tweens.
    PopViewBehaviour(engine::MeshRenderer& meshRenderer, engine::TextMesh3D& text, engine::Collider& collider,
                     engine::TweenManager& tweens);
    [[nodiscard]] engine::TweenManager& tweens() const { return tweens_; }

    // Binds and registers for Position, Scale and Destroyed.
    void BindAndFollow(GameEntity& entity);
    void ShowColour(std::int32_t colourIndex);
    void ShowMultiplier(std::int32_t multiplier);
    void StopListening(GameEntity& entity) override;

  private:
    engine::MeshRenderer& meshRenderer_;
    engine::TextMesh3D& text_;
    engine::Collider& collider_;
    engine::TweenManager& tweens_;
};
