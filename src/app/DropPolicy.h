#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

// How a bot of one skill decides where a tray pop goes: asked on every frame
// of play in which the board holds no pop and the tray has one ready, it
// answers the board point to drop it on now, or nothing to wait a frame.
class DropPolicy {
  public:
    DropPolicy() = default;
    virtual ~DropPolicy() = default;
    DropPolicy(const DropPolicy&) = delete;
    DropPolicy& operator=(const DropPolicy&) = delete;

    // `frame` counts the frames the game's runner has shown.
    [[nodiscard]] virtual std::optional<glm::vec3> Choose(std::int64_t frame) = 0;
};
