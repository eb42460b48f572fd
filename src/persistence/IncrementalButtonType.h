#pragma once

#include <cstdint>

// The counters of the generic incremental buttons, in the order of their stored text.
enum class IncrementalButtonType : std::int32_t {
    Range = 0,
    Damage = 1,
    FireRate = 2,
    Income = 3,
};
