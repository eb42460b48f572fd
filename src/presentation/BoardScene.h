#pragma once

#include <array>

#include <glm/vec4.hpp>

#include "presentation/BoardBounds.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

class CameraTargetBehaviour;
class Contexts;
class GameCameraBehaviour;
class SceneLimiterBehaviour;

// The fixed content of the play scene, made once at start-up: the four side limits
// (wall colliders without entities, fitted to the screen by SceneLimiterBehaviour
// when the scene starts), the ground under the board, the camera target, the
// camera rig and the anchor of the in-play tray.
//
// Board coordinates: the board lies on y = 0 within BoardBounds.
class BoardScene {
  public:
    static constexpr float kHalfLength = BoardBounds::kHalfLength;
    // The table the board lies on, seen beyond its frame.
    static constexpr glm::vec4 kTableColour{0.12F, 0.13F, 0.23F, 1.0F};
    // The in-play tray sits on the near end of the board; its pads are 0.7 apart.
    static constexpr float kTrayZ = -3.5F;
    static constexpr float kTraySpacing = 0.7F;

    // Builds the objects in the engine's scene, with their colliders in its physics
    // world, and registers the rig's camera with its camera brain. The camera and
    // camera-target entities go into contexts, which must outlive the objects.
    static BoardScene Build(engine::Engine& engine, Contexts& contexts);

    // Far, near, left and right, in the order SceneLimiterBehaviour expects.
    std::array<engine::SceneObject*, 4> limits{};
    SceneLimiterBehaviour* limiter = nullptr;
    engine::SceneObject* ground = nullptr;
    CameraTargetBehaviour* cameraTarget = nullptr;
    GameCameraBehaviour* cameraRig = nullptr;
    // Its three children are the pad places of tray slots 0 to 2, left to right.
    engine::SceneObject* playTray = nullptr;
};
