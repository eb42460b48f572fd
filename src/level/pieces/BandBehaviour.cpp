/*
 * Sets a band's view up from its entity, which must already have Position, Rotation, Scale and
 * Band.
 */
#include "level/pieces/BandBehaviour.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "generated/GameEntity.h"

BandBehaviour::BandBehaviour(engine::Collider& collider, const std::array<engine::SceneObject*, 2>& bands)
    : collider_(collider), bands_(bands) {}

void BandBehaviour::Link(GameEntity& entity) {
    Bind(entity);
    Place(entity);
    Orient(entity.rotation().AngleInEuler);
    transform().localScale(entity.scale().Value);
    entity.ReplaceCollider(&collider_);
    const bool fast = entity.band().Fast;
    // Both looks are set on every link, since a pooled object may still show the other one.
    bands_[0]->SetActive(!fast);
    bands_[1]->SetActive(fast);
}
