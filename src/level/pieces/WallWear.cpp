/*
 * Colours a wall's block and shows its rim and cracks: Show fixes the full bounce count, Wear
 * measures later counts against it to decide how many cracks are open, and Hide clears the looks
 * once the wall is gone.
 */
#include "level/pieces/WallWear.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"

namespace {

constexpr glm::vec4 kSolidColour{0.93F, 0.93F, 0.96F, 1.0F};
constexpr glm::vec4 kBreakableColour{1.0F, 0.84F, 0.62F, 1.0F};

}  // namespace

void WallWear::Show(bool breakable, std::int32_t breakCount) {
    block_.color(breakable ? kBreakableColour : kSolidColour);
    rim_.enabled(true);
    // A full count of 0 stands for a wall without cracks, and Wear tests for it before dividing.
    fullCount_ = breakable ? std::max(breakCount, 0) : 0;
    Wear(fullCount_);
}

void WallWear::Wear(std::int32_t breakCount) {
    // As many cracks as the share of the bounces taken, the first with the first bounce.
    const std::int32_t taken = fullCount_ - std::clamp(breakCount, 0, fullCount_);
    // Rounds taken * 3 / fullCount_ up. With 5 bounces, 1 taken gives (3 + 4) / 5 = 1 crack, 2
    // give 2, 3 give 2, and 4 give 3.
    const std::size_t shown =
        fullCount_ == 0 ? 0
                        : static_cast<std::size_t>((taken * static_cast<std::int32_t>(kCracks) + fullCount_ - 1) /
                                                   fullCount_);
    for (std::size_t i = 0; i < cracks_.size(); ++i) {
        cracks_[i]->enabled(i < shown);
    }
}

void WallWear::Hide() {
    rim_.enabled(false);
    for (engine::MeshRenderer* crack : cracks_) {
        crack->enabled(false);
    }
}

std::size_t WallWear::cracksShown() const {
    return static_cast<std::size_t>(
        std::count_if(cracks_.begin(), cracks_.end(), [](const engine::MeshRenderer* crack) { return crack->enabled(); }));
}
