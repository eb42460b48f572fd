#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Analytics;
class Audio;
class Browser;
class Camera;
class CameraBrain;
class Canvas;
class DebugConsole;
class DrawList;
class IBackend;
class IHaptics;
class IKeyValueStore;
class IRenderer;
class Input;
class MaterialLibrary;
class Pause;
class PhysicsWorld;
class Random;
class RoutineRunner;
class Scene;
class Screen;
class Time;
class TweenManager;

// Everything the game uses of the engine during one run, handed to the game's
// systems and behaviours service by service; a file includes the header of each
// service it uses. Engines are independent: several may live side by side.
// It starts with a "Main Camera" object (Camera and CameraBrain, showing the
// default board shot until the game adds cameras of its own) and a "Canvas"
// object for the user interface, both sized to the screen every frame. The canvas
// starts with a hidden "Save Warning" banner, shown while saving fails.
class Engine {
  public:
    // The backend provides screen and devices and must outlive the engine; the
    // store is the player's (an SQLite file, or memory in tests).
    Engine(IBackend& backend, std::unique_ptr<IKeyValueStore> store, std::uint32_t seed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `seconds` of real time: taps (and controls pressed by name)
    // reach the canvas, then fixed steps (with the physics step), per-frame
    // callbacks, routines and tweens, late callbacks. Input is sampled before it, by the caller; rendering
    // follows it. The store commits the frame's writes as one when it ends.
    void RunFrame(float seconds);
    // A frame while the game is paused: no game time passes, but the canvas takes taps
    // and keys (the pause panel's own control plays on).
    void RunPausedFrame();

    // Gathers what the scene and the canvas show into the frame's draw list (the
    // font is baked on the first call).
    const DrawList& BuildDrawList();
    // Builds the draw list and has `renderer` draw it into the window.
    void Render(IRenderer& renderer);
    // The materials mesh renderers name; the game fills it from its configuration.
    MaterialLibrary& materials();

    Time& time();
    Scene& scene();
    RoutineRunner& routines();
    TweenManager& tweens();
    Camera& camera();
    CameraBrain& cameraBrain();
    Canvas& canvas();
    PhysicsWorld& physics();
    Input& input();

    Screen& screen();
    IKeyValueStore& store();
    Audio& audio();
    IHaptics& haptics();
    Analytics& analytics();
    Browser& browser();
    Random& random();
    // The development console (started by the game in development builds) and
    // why the game stands still; the backend draws both over the frame.
    DebugConsole& debugConsole();
    Pause& pause();

  private:
    // The services, the frame loop and the scene's standing objects, kept out of
    // this header so that a file including it sees only what it uses.
    struct Parts;

    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
