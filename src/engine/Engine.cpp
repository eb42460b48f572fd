#include "engine/Engine.h"

#include <limits>

#include "engine/camera/BoardShot.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/debug/DebugConsole.h"
#include "engine/detail/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Contract.h"
#include "engine/platform/IBackend.h"
#include "engine/platform/Pause.h"
#include "engine/render/IRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/detail/FrameBuilder.h"
#include "engine/services/Analytics.h"
#include "engine/services/Audio.h"
#include "engine/services/Browser.h"
#include "engine/services/IKeyValueStore.h"
#include "engine/services/Random.h"
#include "engine/services/WriteBatch.h"
#include "engine/services/detail/GameSounds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/detail/SaveWarning.h"

namespace engine {

struct Engine::Parts {
    Parts(IBackend& platform, std::unique_ptr<IKeyValueStore> player_store, std::uint32_t seed)
        : backend(platform),
          store(std::move(player_store)),
          audio(platform.audioDevice()),
          browser(platform.urlOpener()),
          random(seed) {}

    void FollowScreen();
    // Taps and keys reach the canvas's controls.
    void FeedCanvas();

    IBackend& backend;
    // The services and the physics world come before the frame loop, so that they
    // outlive the scene: its objects stop their sounds and take their colliders
    // out of the world as it is torn down.
    std::unique_ptr<IKeyValueStore> store;
    Audio audio;
    Analytics analytics;
    Browser browser;
    Random random;
    DebugConsole debugConsole;
    Pause pause;
    PhysicsWorld physics;
    FrameLoop frameLoop;
    Input input;
    MaterialLibrary materials;
    std::unique_ptr<FrameBuilder> frameBuilder;  // made when a frame is first drawn
    Camera* camera = nullptr;
    CameraBrain* cameraBrain = nullptr;
    Canvas* canvas = nullptr;
    SaveWarning* saveWarning = nullptr;
};

Engine::Engine(IBackend& backend, std::unique_ptr<IKeyValueStore> store, std::uint32_t seed)
    : parts_(std::make_unique<Parts>(backend, std::move(store), seed)) {
    Parts& parts = *parts_;
    PC_ASSERT(parts.store != nullptr, "the engine has a store");
    // No sound files are shipped.
    for (SoundClip& clip : GameSounds::Make()) {
        parts.audio.Add(std::move(clip));
    }

    SceneObject& camera = scene().CreateObject("Main Camera");
    parts.camera = &camera.AddBehaviour<Camera>();
    // Whatever the screen's shape, the board's frame stays in view, and a narrow
    // screen's extra height goes above it, away from the controls at the bottom.
    parts.camera->layoutAspect(BoardShot::kFrameAspect);
    parts.camera->widenAnchor(0.0F);
    parts.cameraBrain = &camera.AddBehaviour<CameraBrain>();
    // The lowest priority: any camera the game adds is shown instead.
    VirtualCamera& board = scene().CreateObject("Board Shot").AddBehaviour<VirtualCamera>();
    board.priority(std::numeric_limits<int>::min());
    BoardShot::Apply(board);
    parts.cameraBrain->Register(board);

    SceneObject& canvas = scene().CreateObject("Canvas");
    canvas.AddBehaviour<RectTransform>();
    parts.canvas = &canvas.AddBehaviour<Canvas>();
    parts.saveWarning = &SaveWarning::Create(canvas, *parts.store);
    parts.FollowScreen();

    parts.frameLoop.AddCallback(FramePhase::FixedUpdate, "physics",
                                [&parts] { parts.physics.Step(parts.frameLoop.time().fixedDeltaTime()); });
    backend.ShowOverlays(&parts.debugConsole);
}

Engine::~Engine() {
    parts_->backend.ShowOverlays(nullptr);
}

void Engine::Parts::FollowScreen() {
    const Screen& shown = backend.screen();
    const glm::vec2 size(static_cast<float>(shown.width()), static_cast<float>(shown.height()));
    camera->screenSize(size);
    canvas->screenSize(size);
    // The whole reference layout stays on screen: the canvas follows whichever side is shorter.
    canvas->matchWidthOrHeight(
        size.x / size.y < Canvas::kReferenceResolution.x / Canvas::kReferenceResolution.y ? 0.0F : 1.0F);
}

void Engine::Parts::FeedCanvas() {
    if (input.GetPointerCancelled()) {
        canvas->PointerCancel();
    }
    if (input.GetPointerDown() && canvas->PointerDown(input.pointerPosition())) {
        input.TakeForCanvas();
    }
    if (input.GetPointerUp()) {
        // Whether a button took the tap does not matter here: the press decided whose it was.
        (void)canvas->PointerUp(input.pointerPosition());
    }
    if (Selectable* clicked = input.clickedControl()) {
        (void)clicked->OnPointerClick();
    }
    // A key presses the top panel's control only while no press is under way.
    if (!input.GetPointer()) {
        if (input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Space)) {
            (void)canvas->PressKey(KeyRole::Submit);
        }
        if (input.GetKeyDown(Key::Escape)) {
            (void)canvas->PressKey(KeyRole::Cancel);
        }
    }
}

const DrawList& Engine::BuildDrawList() {
    Parts& parts = *parts_;
    if (!parts.frameBuilder) {
        parts.frameBuilder = std::make_unique<FrameBuilder>(parts.materials);
    }
    return parts.frameBuilder->Build(scene(), *parts.camera, *parts.canvas);
}

void Engine::Render(IRenderer& renderer) {
    renderer.Draw(BuildDrawList());
}

void Engine::RunPausedFrame() {
    parts_->FollowScreen();
    parts_->FeedCanvas();
}

void Engine::RunFrame(float seconds) {
    Parts& parts = *parts_;
    {
        // Everything one frame writes is stored together or not at all.
        const WriteBatch frame_writes(*parts.store);
        parts.FollowScreen();
        parts.FeedCanvas();
        parts.frameLoop.RunFrame(seconds);
        parts.input.CancelSeen();
    }
    parts.saveWarning->Refresh();
}

MaterialLibrary& Engine::materials() {
    return parts_->materials;
}
Time& Engine::time() {
    return parts_->frameLoop.time();
}
Scene& Engine::scene() {
    return parts_->frameLoop.scene();
}
RoutineRunner& Engine::routines() {
    return parts_->frameLoop.routines();
}
TweenManager& Engine::tweens() {
    return parts_->frameLoop.tweens();
}
Camera& Engine::camera() {
    return *parts_->camera;
}
CameraBrain& Engine::cameraBrain() {
    return *parts_->cameraBrain;
}
Canvas& Engine::canvas() {
    return *parts_->canvas;
}
PhysicsWorld& Engine::physics() {
    return parts_->physics;
}
Input& Engine::input() {
    return parts_->input;
}
Screen& Engine::screen() {
    return parts_->backend.screen();
}
IKeyValueStore& Engine::store() {
    return *parts_->store;
}
Audio& Engine::audio() {
    return parts_->audio;
}
IHaptics& Engine::haptics() {
    return parts_->backend.haptics();
}
Analytics& Engine::analytics() {
    return parts_->analytics;
}
Browser& Engine::browser() {
    return parts_->browser;
}
Random& Engine::random() {
    return parts_->random;
}
DebugConsole& Engine::debugConsole() {
    return parts_->debugConsole;
}
Pause& Engine::pause() {
    return parts_->pause;
}

}  // namespace engine
