/*
 * Dresses a pooled band object for its entity, binding it first and handing over the collider once
 * the transform is set.
 */
#include "level/pieces/BandBehaviour.h"

#include "engine/scene/SceneObject.h"
#include "level/pieces/BandChevrons.h"
#include "engine/scene/Transform.h"
#include "generated/GameEntity.h"

BandBehaviour::BandBehaviour(engine::Collider& collider, const std::array<engine::SceneObject*, 2>& bands,
                             BandChevrons& chevrons)
    : collider_(collider), bands_(bands), chevrons_(chevrons) {}

void BandBehaviour::Link(GameEntity& entity) {
    Bind(entity);
    Place(entity);
    Orient(entity.rotation().AngleInEuler);
    transform().localScale(entity.scale().Value);
    entity.ReplaceCollider(&collider_);
    const bool fast = entity.band().Fast;
    bands_[0]->SetActive(!fast);
    bands_[1]->SetActive(fast);
    // The chevrons are children of the scaled object, so they need its scale to divide it out of
    // theirs.
    chevrons_.Fit(entity.scale().Value, fast);
}
