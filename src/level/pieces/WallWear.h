#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

// How a wall looks beyond its block: a dark rim at its foot that sets it off
// from the floor, a warmer colour on a wall that breaks, and cracks that open
// on it one by one as its bounces run out.
class WallWear final : public engine::Behaviour {
  public:
    static constexpr std::size_t kCracks = 3;
    using Cracks = std::array<engine::MeshRenderer*, kCracks>;

    // block: the whole wall's mesh; rim and cracks: looks on this object's children.
    WallWear(engine::MeshRenderer& block, engine::MeshRenderer& rim, const Cracks& cracks)
        : block_(block), rim_(rim), cracks_(cracks) {}

    // A whole wall, counting down from breakCount when it breaks.
    void Show(bool breakable, std::int32_t breakCount);
    // The wall has breakCount bounces left (of those it was shown with).
    void Wear(std::int32_t breakCount);
    // A shattered wall leaves no rim or cracks behind.
    void Hide();

    [[nodiscard]] std::size_t cracksShown() const;

  private:
    engine::MeshRenderer& block_;
    engine::MeshRenderer& rim_;
    Cracks cracks_;
    std::int32_t fullCount_ = 0;
};
