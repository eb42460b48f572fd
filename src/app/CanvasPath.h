#pragma once

#include <string>
#include <string_view>

namespace engine {
class Canvas;
class HeadlessBackend;
class SceneObject;
}  // namespace engine

// Names user-interface objects by their path below the canvas: the names of the
// objects from the canvas down, joined by '/' ("MainMenu/PlayButton").
class CanvasPath {
  public:
    CanvasPath() = delete;

    // The object at the path, active or not, or nullptr when a name is missing.
    // Of siblings with the same name the first is taken.
    [[nodiscard]] static engine::SceneObject* Find(const engine::Canvas& canvas, std::string_view path);
    // Presses the control at the path in the next frame if it is active and takes
    // taps now; answers whether it will be pressed. A bot's tap on a control it can see.
    static bool Press(const engine::Canvas& canvas, engine::HeadlessBackend& backend, std::string_view path);
    // The path of an object below the canvas (empty for the canvas itself).
    [[nodiscard]] static std::string Of(const engine::Canvas& canvas, const engine::SceneObject& object);
};
