#pragma once

namespace engine {

// The solid a collider occupies, centred on its transform. Cylinders and
// prisms stand along the local y axis.
enum class ColliderKind { Box, Sphere, Cylinder, Prism };

}  // namespace engine
