#pragma once

#include <glm/vec2.hpp>

// Where the coin icons of the completion panel fly: from InitialAnchorPos to
// FinalAnchorPos, both in canvas units from the anchor point FinalAnchor (0..1 each
// way) that the icons hang on in flight, so that they hold on every screen shape.
struct MoneyImageSetup {
    glm::vec2 InitialAnchorPos{0.0F};
    glm::vec2 FinalAnchorPos{0.0F};
    glm::vec2 FinalAnchor{0.5F};
};
