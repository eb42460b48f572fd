#pragma once

#include <cstdint>

// The upgrade buttons of the main menu, in the order their levels are stored.
enum class IncrementalButtonType : std::int32_t {
    Range = 0,
    Damage = 1,
    FireRate = 2,
    Income = 3,
};
