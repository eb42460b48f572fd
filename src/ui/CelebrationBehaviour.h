#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/scene/Behaviour.h"

class Contexts;

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The level-complete panel's celebration: a shower of confetti over it and the
// earning counted up from nothing to its value, each time the panel opens. The
// pieces fall on a fixed pattern, so the shower draws on no random numbers.
class CelebrationBehaviour final : public engine::Behaviour {
  public:
    static constexpr std::size_t kPieces = 36;
    static constexpr float kCountSeconds = 0.8F;
    static constexpr float kShowerSeconds = 2.6F;
    using Pieces = std::array<engine::RectTransform*, kPieces>;

    // pieces: children of this object (the panel's), anchored at its top middle;
    // earning: the text that shows the level's earning.
    CelebrationBehaviour(Contexts& contexts, const Pieces& pieces, engine::Text& earning);

    void OnEnable() override;
    void Update() override;

  private:
    void Place();

    Contexts& contexts_;
    Pieces pieces_;
    engine::Text& earning_;
    std::int32_t target_ = 0;
    float elapsed_ = 0.0F;
    float fall_ = 0.0F;  // canvas units from the top to below the bottom
    float width_ = 0.0F;
};
