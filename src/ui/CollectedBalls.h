#pragma once

#include <cstdint>
#include <string>

class Contexts;

// The balls the pops collected in this attempt against the level's target (the
// ball count of the upgrade level), as the play panel's bar and the fail panel show them.
struct CollectedBalls {
    std::int32_t got = 0;
    std::int32_t target = 0;

    [[nodiscard]] static CollectedBalls Now(Contexts& contexts);
    // From 0 to 1; a target below one ball (a fraction of a ball per level) counts as none collected.
    [[nodiscard]] float Fraction() const;
    // "got/target".
    [[nodiscard]] std::string Text() const;
};
