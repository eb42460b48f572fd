#pragma once

#include <cstdint>

namespace engine {

// The patterns a haptics library offers. The values are fixed: they may be
// stored and sent in scripts.
enum class HapticPreset : std::uint8_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

}  // namespace engine
