#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle, min corner to max corner.
struct Rect {
    glm::vec2 min{0.0F};
    glm::vec2 max{0.0F};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5F; }
    // Edges included.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

}  // namespace engine
