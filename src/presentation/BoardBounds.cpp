/*
 * Derives the board's half width from the screen's aspect and clamps round pieces inside the
 * walls.
 */
#include "presentation/BoardBounds.h"

#include <algorithm>

#include "engine/platform/Contract.h"

BoardBounds::BoardBounds(glm::vec2 screen_size) {
    PC_ASSERT(screen_size.x > 0.0F && screen_size.y > 0.0F, "a screen has an area");
    // A 1080 by 1920 screen gives 0.5625 * 4.5 = 2.53125.
    halfWidth_ = std::max(screen_size.x / screen_size.y, kNarrowestAspect) * kHalfWidthPerAspect;
}

glm::vec3 BoardBounds::Inside(glm::vec3 centre, float size) const {
    // A piece wider than the board sits on its middle line.
    const float reach_x = std::max(halfWidth_ - size * 0.5F, 0.0F);
    // Size 1 leaves 4.6 - 0.5 = 4.1 either way.
    const float reach_z = std::max(kHalfLength - size * 0.5F, 0.0F);
    return {std::clamp(centre.x, -reach_x, reach_x), centre.y, std::clamp(centre.z, -reach_z, reach_z)};
}
