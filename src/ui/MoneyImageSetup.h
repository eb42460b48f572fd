#pragma once

#include <glm/vec2.hpp>

// Where the coin icons of the completion panel fly: from InitialAnchorPos (canvas
// units from the bottom left of the screen) to FinalAnchorPos, both measured from
// the anchor point FinalAnchor (0..1 each way) that the icons hang on in flight.
struct MoneyImageSetup {
    glm::vec2 InitialAnchorPos{0.0F};
    glm::vec2 FinalAnchorPos{0.0F};
    glm::vec2 FinalAnchor{0.5F};
};
