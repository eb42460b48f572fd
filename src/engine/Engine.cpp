#include "engine/Engine.h"

#include <limits>

#include "engine/camera/BoardShot.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/platform/Contract.h"
#include "engine/render/detail/FrameBuilder.h"
#include "engine/services/GameSounds.h"
#include "engine/services/WriteBatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/detail/SaveWarning.h"

namespace engine {

Engine::Engine(IBackend& backend, std::unique_ptr<IKeyValueStore> store, std::uint32_t seed)
    : backend_(backend),
      store_(std::move(store)),
      audio_(backend.audioDevice()),
      browser_(backend.urlOpener()),
      random_(seed) {
    PC_ASSERT(store_ != nullptr, "the engine has a store");
    // No sound files are shipped.
    for (SoundClip& clip : GameSounds::Make()) {
        audio_.Add(std::move(clip));
    }

    SceneObject& camera = scene().CreateObject("Main Camera");
    camera_ = &camera.AddBehaviour<Camera>();
    // Whatever the screen's shape, the board's frame stays in view, and a narrow
    // screen's extra height goes above it, away from the controls at the bottom.
    camera_->layoutAspect(BoardShot::kFrameAspect);
    camera_->widenAnchor(0.0F);
    cameraBrain_ = &camera.AddBehaviour<CameraBrain>();
    // The lowest priority: any camera the game adds is shown instead.
    VirtualCamera& board = scene().CreateObject("Board Shot").AddBehaviour<VirtualCamera>();
    board.priority(std::numeric_limits<int>::min());
    BoardShot::Apply(board);
    cameraBrain_->Register(board);

    SceneObject& canvas = scene().CreateObject("Canvas");
    canvas.AddBehaviour<RectTransform>();
    canvas_ = &canvas.AddBehaviour<Canvas>();
    saveWarning_ = &SaveWarning::Create(canvas, *store_);
    FollowScreen();

    frameLoop_.AddCallback(FramePhase::FixedUpdate, "physics",
                           [this] { physics_.Step(time().fixedDeltaTime()); });
    backend_.ShowOverlays(&debugConsole_);
}

Engine::~Engine() {
    backend_.ShowOverlays(nullptr);
}

void Engine::FollowScreen() {
    const glm::vec2 size(static_cast<float>(screen().width()), static_cast<float>(screen().height()));
    camera_->screenSize(size);
    canvas_->screenSize(size);
    // The whole reference layout stays on screen: the canvas follows whichever side is shorter.
    canvas_->matchWidthOrHeight(
        size.x / size.y < Canvas::kReferenceResolution.x / Canvas::kReferenceResolution.y ? 0.0F : 1.0F);
}

const DrawList& Engine::BuildDrawList() {
    if (!frameBuilder_) {
        frameBuilder_ = std::make_unique<FrameBuilder>(materials_);
    }
    return frameBuilder_->Build(scene(), *camera_, *canvas_);
}

void Engine::Render(IRenderer& renderer) {
    renderer.Draw(BuildDrawList());
}

void Engine::FeedCanvas() {
    if (input_.GetPointerCancelled()) {
        canvas_->PointerCancel();
    }
    if (input_.GetPointerDown() && canvas_->PointerDown(input_.pointerPosition())) {
        input_.TakeForCanvas();
    }
    if (input_.GetPointerUp()) {
        // Whether a button took the tap does not matter here: the press decided whose it was.
        (void)canvas_->PointerUp(input_.pointerPosition());
    }
    if (Selectable* clicked = input_.clickedControl()) {
        (void)clicked->OnPointerClick();
    }
    // A key presses the top panel's control only while no press is under way.
    if (!input_.GetPointer()) {
        if (input_.GetKeyDown(Key::Return) || input_.GetKeyDown(Key::Space)) {
            (void)canvas_->PressKey(KeyRole::Submit);
        }
        if (input_.GetKeyDown(Key::Escape)) {
            (void)canvas_->PressKey(KeyRole::Cancel);
        }
    }
}

void Engine::RunPausedFrame() {
    FollowScreen();
    FeedCanvas();
}

void Engine::RunFrame(float seconds) {
    {
        // Everything one frame writes is stored together or not at all.
        const WriteBatch frame_writes(*store_);
        FollowScreen();
        FeedCanvas();
        frameLoop_.RunFrame(seconds);
        input_.CancelSeen();
    }
    saveWarning_->Refresh();
}

}  // namespace engine
