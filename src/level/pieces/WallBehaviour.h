#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "level/pieces/BoardPieceBehaviour.h"

namespace engine {
class ColliderBehaviour;
class MeshRenderer;
class TextMesh3D;
class TweenManager;
}  // namespace engine
class WallWear;

// The view of a wall. A breakable wall shows how many bounces it has left and,
// when none are left, loses its collider and shatters: its fragments fall under
// the physics engine, shrink away after a while and hide. The entity stays on the
// board; balls simply stop meeting the wall.
class WallBehaviour final : public BoardPieceBehaviour, public IWallListener {
  public:
    static constexpr float PieceMass = 100.0F;
    // Fragments lie where they fell for this long, then shrink to nothing.
    static constexpr float PieceRestSeconds = 3.0F;
    static constexpr float PieceShrinkSeconds = 0.5F;

    // pieces: the fragment bodies, children of this object, each with its rest
    // placement at the same index of localPositions and localRotations. collider:
    // the wall's collision shape, on an object of its own. The fragments shrink on tweens.
    WallBehaviour(std::vector<engine::ColliderBehaviour*> pieces, engine::TextMesh3D& countText,
                  engine::ColliderBehaviour& collider, engine::MeshRenderer& wallRenderer,
                  std::vector<glm::vec3> localPositions, std::vector<glm::quat> localRotations,
                  engine::TweenManager& tweens, WallWear& wear);

    // Binds, registers for Wall and Destroyed, takes place and orientation from the
    // entity, gives it the wall's collider and shows the wall whole, with its count
    // when it is breakable.
    void Link(GameEntity& entity) override;
    // A breakable wall shows breakCount and shatters when it is 0 or less; a wall that
    // is not breakable ignores the change.
    void OnWall(GameEntity& entity, bool breakable, std::int32_t breakCount) override;
    // Stops the fragments' shrinking, unlinks and returns the object to the pool of its name.
    void OnDestroyed(GameEntity& entity) override;

    [[nodiscard]] const std::vector<engine::ColliderBehaviour*>& pieces() const { return pieces_; }
    [[nodiscard]] engine::TextMesh3D& countText() const { return countText_; }
    [[nodiscard]] engine::ColliderBehaviour& collider() const { return collider_; }
    [[nodiscard]] engine::MeshRenderer& wallRenderer() const { return wallRenderer_; }
    [[nodiscard]] WallWear& wear() const { return wear_; }

  protected:
    void StopListening(GameEntity& entity) override;

  private:
    // Every fragment back in its rest place, held still and hidden.
    void Reset(const GameEntity& entity);
    void Shatter();
    void StopPieces();
    void ShowCount(std::int32_t breakCount);

    std::vector<engine::ColliderBehaviour*> pieces_;
    engine::TextMesh3D& countText_;
    engine::ColliderBehaviour& collider_;
    engine::MeshRenderer& wallRenderer_;
    std::vector<glm::vec3> localPositions_;
    std::vector<glm::quat> localRotations_;
    engine::TweenManager& tweens_;
    WallWear& wear_;
};
