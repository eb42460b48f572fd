#pragma once

#include <cstdint>
#include <memory>

#include "engine/FrameLoop.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/debug/DebugConsole.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/IBackend.h"
#include "engine/platform/Pause.h"
#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/services/Audio.h"
#include "engine/services/Browser.h"
#include "engine/services/IKeyValueStore.h"
#include "engine/services/Random.h"
#include "engine/ui/Canvas.h"

namespace engine {

class FrameBuilder;
class SaveWarning;

// Everything the game uses of the engine during one run, handed to the game's
// systems and behaviours service by service. Engines are independent: several may
// live side by side.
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
    MaterialLibrary& materials() { return materials_; }

    FrameLoop& frameLoop() { return frameLoop_; }
    Time& time() { return frameLoop_.time(); }
    Scene& scene() { return frameLoop_.scene(); }
    RoutineRunner& routines() { return frameLoop_.routines(); }
    TweenManager& tweens() { return frameLoop_.tweens(); }
    Camera& camera() { return *camera_; }
    CameraBrain& cameraBrain() { return *cameraBrain_; }
    Canvas& canvas() { return *canvas_; }
    PhysicsWorld& physics() { return physics_; }
    Input& input() { return input_; }

    Screen& screen() { return backend_.screen(); }
    IKeyValueStore& store() { return *store_; }
    Audio& audio() { return audio_; }
    IHaptics& haptics() { return backend_.haptics(); }
    Analytics& analytics() { return analytics_; }
    Browser& browser() { return browser_; }
    Random& random() { return random_; }
    // The development console (started by the game in development builds) and
    // why the game stands still; the backend draws both over the frame.
    DebugConsole& debugConsole() { return debugConsole_; }
    Pause& pause() { return pause_; }

  private:
    void FollowScreen();
    // Taps and keys reach the canvas's controls.
    void FeedCanvas();

    IBackend& backend_;
    // The services and the physics world come before the frame loop, so that they
    // outlive the scene: its objects stop their sounds and take their colliders
    // out of the world as it is torn down.
    std::unique_ptr<IKeyValueStore> store_;
    Audio audio_;
    Analytics analytics_;
    Browser browser_;
    Random random_;
    DebugConsole debugConsole_;
    Pause pause_;
    PhysicsWorld physics_;
    FrameLoop frameLoop_;
    Input input_;
    MaterialLibrary materials_;
    std::unique_ptr<FrameBuilder> frameBuilder_;  // made when a frame is first drawn
    Camera* camera_ = nullptr;
    CameraBrain* cameraBrain_ = nullptr;
    Canvas* canvas_ = nullptr;
    SaveWarning* saveWarning_ = nullptr;
};

}  // namespace engine
