#pragma once

namespace engine {

// What a camera sees: a vertical field of view in degrees (perspective) or a
// half-height in world units (orthographic), and the clip planes.
struct Lens {
    float fieldOfView = 60.0F;
    float orthographicSize = 5.0F;
    float nearClipPlane = 0.3F;
    float farClipPlane = 1000.0F;
    bool orthographic = false;

    bool operator==(const Lens&) const = default;
};

}  // namespace engine
