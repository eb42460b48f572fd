/*
 * Shifts a single bit to the layer's number: Ball, 6, gives 64.
 */
#include "config/Layers.h"

std::uint32_t Layers::Mask(Layer layer) {
    return 1U << static_cast<std::uint32_t>(layer);
}
