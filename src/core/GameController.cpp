/*
 * Puts the configuration into the config context, then builds three pipelines and runs each from
 * its own engine callback, Execute first and Cleanup straight after. OnCreate must come before any
 * of those callbacks, since the pipeline pointers are null until then. The frame-rate figures and
 * the console depend on the development flag. The screenshot routine runs beside the pipelines and
 * changes nothing but a number kept in Registry.
 */
#include "core/GameController.h"

#include <cmath>
#include <string>

#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "config/ILevelSetConfig.h"
#include "core/ConsoleReadouts.h"
#include "core/FixUpdateSystems.h"
#include "core/GameWorld.h"
#include "core/LateUpdateSystems.h"
#include "core/SROptions.h"
#include "core/UpdateSystems.h"
#include "engine/Engine.h"
#include "engine/debug/DebugConsole.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "engine/time/WaitForSeconds.h"
#include "engine/ui/Text.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"

namespace {

constexpr int kTargetFrameRate = 60;
constexpr int kScreenshotWaits = 4;
constexpr float kScreenshotWaitSeconds = 0.5F;

std::string Rounded(float value) {
    return std::to_string(static_cast<long>(std::lround(value)));
}

}  // namespace

GameController::GameController(Settings settings, GameWorld& world)
    : levelSetConfigs(settings.levelSetConfigs),
      gameConfig(settings.gameConfig),
      fpsText(settings.fpsText),
      developmentBuild(settings.developmentBuild),
      showFps(settings.showFps),
      world_(world) {}

// Defaulted here and not in the header, because the unique_ptr members need the complete pipeline
// and SROptions types to delete them.
GameController::~GameController() = default;

void GameController::OnCreate() {
    world_.engine().time().targetFrameRate(kTargetFrameRate);
    if (developmentBuild) {
        world_.engine().debugConsole().Start();
    }
    if (fpsText != nullptr) {
        fpsText->sceneObject().SetActive(showFps);
    }
    // The configuration goes in before the pipelines are built and initialised, so their systems
    // can find it from the start.
    auto& config = world_.contexts().config();
    config.SetLevelSetConfig(levelSetConfigs);
    // The context gets a pointer to the level itself, so the level set must stay alive and keep
    // this level in place.
    config.SetLevelConfig(&levelSetConfigs->GetLevelConfig(Registry::LevelNo()));
    config.SetGameConfig(gameConfig);

    // All three pipelines exist before the first is initialised.
    _updateSystem = std::make_unique<UpdateSystems>(world_);
    _fixUpdateSystem = std::make_unique<FixUpdateSystems>(world_);
    _lateUpdateSystem = std::make_unique<LateUpdateSystems>(world_);
    _updateSystem->Initialize();
    _fixUpdateSystem->Initialize();
    _lateUpdateSystem->Initialize();
}

void GameController::AddDevelopmentPage() {
    engine::DebugOptions& page = world_.engine().debugConsole().options();
    _options = std::make_unique<SROptions>(world_.contexts(), world_.engine().store());
    _options->Register(page);
    ConsoleReadouts::Register(page, world_.contexts());
}

void GameController::Update() {
    _updateSystem->Execute();
    _updateSystem->Cleanup();

    if (developmentBuild) {
        // Real frames: the settings panel holds the game clock still.
        const float frame_rate = 1.0F / world_.engine().time().unscaledDeltaTime();
        // Running mean of the per-frame rates, kept without storing them: an average of 60 after 2
        // frames and a new rate of 30 give (60 * 2 + 30) / 3 = 50. The count must rise after this
        // line, not before.
        _avgFps =
            (_avgFps * static_cast<float>(_frameCount) + frame_rate) / static_cast<float>(_frameCount + 1);
        ++_frameCount;
        if (fpsText != nullptr) {
            fpsText->text("Fps: " + Rounded(frame_rate) + " Avg Fps: " + Rounded(_avgFps));
        }
    }

    if (world_.engine().input().GetKeyDown(engine::Key::K)) {
        world_.engine().routines().Start(TakeScreenShots(true));
    }
}

void GameController::FixedUpdate() {
    _fixUpdateSystem->Execute();
    _fixUpdateSystem->Cleanup();
}

void GameController::LateUpdate() {
    _lateUpdateSystem->Execute();
    _lateUpdateSystem->Cleanup();
}

engine::Routine GameController::TakeScreenShots(bool /*portrait*/) {
    for (int wait = 0; wait < kScreenshotWaits; ++wait) {
        co_await engine::WaitForSeconds{kScreenshotWaitSeconds};
    }
    // The index is read after the waits, not at the key press, so routines that overlap each build
    // on the number the earlier one stored.
    _screenShotIndex(GameFormulas::OneMore(_screenShotIndex()));
}

// Part of the game's designed interface, empty by design; the screenshot sequence does not call it.
void GameController::SetAndTakeScreenShot(int /*width*/, int /*height*/, bool /*portrait*/) {}

int GameController::_screenShotIndex() {
    return Registry::ScreenshotIndex();
}

void GameController::_screenShotIndex(int value) {
    Registry::ScreenshotIndex(value);
}
