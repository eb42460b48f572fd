#pragma once

#include <array>

#include "level/pieces/BoardPieceBehaviour.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine
class BandChevrons;

// The view of a band: placed, turned and sized from its entity, showing the look
// of a slow or a fast band, with the collider that ball movement finds it by.
class BandBehaviour final : public BoardPieceBehaviour {
  public:
    // bands: the slow look at index 0 and the fast look at index 1, children of this
    // object; chevrons: the row that shows which kind of band it is.
    BandBehaviour(engine::Collider& collider, const std::array<engine::SceneObject*, 2>& bands,
                  BandChevrons& chevrons);

    // Binds, registers for Destroyed, takes place, orientation and scale from the
    // entity, gives it the band's collider and shows exactly one look, by Band.Fast.
    void Link(GameEntity& entity) override;

    [[nodiscard]] engine::Collider& collider() const { return collider_; }
    [[nodiscard]] const std::array<engine::SceneObject*, 2>& bands() const { return bands_; }

  private:
    engine::Collider& collider_;
    std::array<engine::SceneObject*, 2> bands_;
    BandChevrons& chevrons_;
};
