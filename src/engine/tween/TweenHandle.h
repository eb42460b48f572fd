#pragma once

#include <cstdint>

namespace engine {

class Tween;

// Names one started tween for later checks; stays safe to ask after the tween ended.
struct TweenHandle {
    Tween* tween = nullptr;
    std::uint64_t serial = 0;

    bool operator==(const TweenHandle&) const = default;
};

}  // namespace engine
