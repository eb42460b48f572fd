/*
 * Shows a wall and plays its breaking. Link puts a possibly reused view back to whole through
 * Reset, then OnWall follows the entity's count: it updates the number and the cracks, and at 0 or
 * less switches the collider off and calls Shatter. Shatter swaps the wall's mesh for dynamic
 * fragments whose shrink tweens hide them at the end. Those tweens outlast the break, so both
 * Reset and OnDestroyed stop them first.
 */
#include "level/pieces/WallBehaviour.h"

#include "level/pieces/WallWear.h"

#include <string>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBehaviour.h"
#include "engine/platform/Contract.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "generated/GameEntity.h"

WallBehaviour::WallBehaviour(std::vector<engine::ColliderBehaviour*> pieces, engine::TextMesh3D& countText,
                             engine::ColliderBehaviour& collider, engine::MeshRenderer& wallRenderer,
                             std::vector<glm::vec3> localPositions, std::vector<glm::quat> localRotations,
                             engine::TweenManager& tweens, WallWear& wear)
    : pieces_(std::move(pieces)),
      countText_(countText),
      collider_(collider),
      wallRenderer_(wallRenderer),
      localPositions_(std::move(localPositions)),
      localRotations_(std::move(localRotations)),
      tweens_(tweens),
      wear_(wear) {
    PC_ASSERT(localPositions_.size() == pieces_.size() && localRotations_.size() == pieces_.size(),
              "a pose for every wall piece");
}

void WallBehaviour::Link(GameEntity& entity) {
    Bind(entity);
    entity.AddWallListener(this);

    Place(entity);
    Orient(entity.rotation().AngleInEuler);
    // A shatter in an earlier use leaves this object inactive, so it is switched on again before
    // the entity gets its collider.
    collider_.sceneObject().SetActive(true);
    entity.ReplaceCollider(&collider_.collider());
    Reset(entity);
}

void WallBehaviour::OnWall(GameEntity& /*entity*/, bool breakable, std::int32_t breakCount) {
    if (!breakable) {
        return;
    }
    // Count and cracks are updated before the test for 0, so the last bounce passes through them
    // too before the wall goes.
    ShowCount(breakCount);
    wear_.Wear(breakCount);
    if (breakCount > 0) {
        return;
    }
    collider_.sceneObject().SetActive(false);
    countText_.enabled(false);
    Shatter();
}

void WallBehaviour::OnDestroyed(GameEntity& entity) {
    // The shrinks must end before the base class gives the object back to the pool, or they would
    // go on scaling fragments of a view that is no longer in use.
    StopPieces();
    BoardPieceBehaviour::OnDestroyed(entity);
}

void WallBehaviour::StopListening(GameEntity& entity) {
    BoardPieceBehaviour::StopListening(entity);
    if (entity.hasWallListener()) {
        entity.RemoveWallListener(this);
    }
}

void WallBehaviour::Reset(const GameEntity& entity) {
    // A shrink still running would overwrite the full scale set below and later hide a fragment of
    // the new wall.
    StopPieces();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        engine::ColliderBehaviour& piece = *pieces_[i];
        // Kinematic first, so that the physics engine does not move the fragment away from the
        // rest pose it is given next.
        piece.collider().MakeKinematic();
        engine::Transform& placement = piece.transform();
        placement.localPosition(localPositions_[i]);
        placement.localRotation(localRotations_[i]);
        placement.localScale(glm::vec3(1.0F));
        piece.sceneObject().SetActive(false);
    }
    const WallComponent& wall = entity.wall();
    countText_.enabled(wall.Breakable);
    if (wall.Breakable) {
        ShowCount(wall.BreakCount);
    }
    wallRenderer_.enabled(true);
    wear_.Show(wall.Breakable, wall.BreakCount);
}

void WallBehaviour::Shatter() {
    tweens_.Kill(&transform());
    wallRenderer_.enabled(false);
    wear_.Hide();
    for (engine::ColliderBehaviour* piece : pieces_) {
        engine::SceneObject& fragment = piece->sceneObject();
        // Made dynamic while still out of the world, so it enters the world once, as a falling body.
        piece->collider().MakeDynamic(PieceMass);
        fragment.SetActive(true);
        piece->transform().localScale(glm::vec3(1.0F));
        // The delay holds the fragment at full size while it falls and settles.
        engine::TransformTweens::Scale(tweens_, piece->transform(), 0.0F, PieceShrinkSeconds)
            .SetDelay(PieceRestSeconds)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([&fragment] { fragment.SetActive(false); });
    }
}

void WallBehaviour::StopPieces() {
    // Tweens are killed by the transform they act on, so each fragment's own transform is the key.
    for (engine::ColliderBehaviour* piece : pieces_) {
        tweens_.Kill(&piece->transform());
    }
}

void WallBehaviour::ShowCount(std::int32_t breakCount) {
    countText_.text(std::to_string(breakCount));
}
