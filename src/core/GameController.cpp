#include "core/GameController.h"

#include <cmath>
#include <string>

#include "config/IGameConfig.h"
#include "config/ILevelSetConfig.h"
#include "core/FixUpdateSystems.h"
#include "core/LateUpdateSystems.h"
#include "core/UpdateSystems.h"
#include "engine/input/Input.h"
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

GameController::GameController(Settings settings, engine::Time& time, engine::Input& input,
                               engine::RoutineRunner& routines)
    : levelSetConfigs(settings.levelSetConfigs),
      gameConfig(settings.gameConfig),
      fpsText(settings.fpsText),
      developmentBuild(settings.developmentBuild),
      showFps(settings.showFps),
      time_(time),
      input_(input),
      routines_(routines) {}

GameController::~GameController() = default;

void GameController::OnCreate() {
    time_.targetFrameRate(kTargetFrameRate);
    if (fpsText != nullptr) {
        fpsText->sceneObject().SetActive(showFps);
    }
    _contexts = &Contexts::sharedInstance();
    auto& config = _contexts->config();
    config.SetLevelSetConfig(levelSetConfigs);
    config.SetLevelConfig(&levelSetConfigs->GetLevelConfig(Registry::LevelNo()));
    config.SetGameConfig(gameConfig);

    _updateSystem = std::make_unique<UpdateSystems>(*_contexts);
    _fixUpdateSystem = std::make_unique<FixUpdateSystems>(*_contexts);
    _lateUpdateSystem = std::make_unique<LateUpdateSystems>(*_contexts);
    _updateSystem->Initialize();
    _fixUpdateSystem->Initialize();
    _lateUpdateSystem->Initialize();
}

void GameController::Update() {
    _updateSystem->Execute();
    _updateSystem->Cleanup();

    if (developmentBuild) {
        const float frame_rate = 1.0F / time_.deltaTime();
        _avgFps =
            (_avgFps * static_cast<float>(_frameCount) + frame_rate) / static_cast<float>(_frameCount + 1);
        ++_frameCount;
        if (fpsText != nullptr) {
            fpsText->text("Fps: " + Rounded(frame_rate) + " Avg Fps: " + Rounded(_avgFps));
        }
    }

    if (input_.GetKeyDown(engine::Key::K)) {
        routines_.Start(TakeScreenShots(true));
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
    _screenShotIndex(_screenShotIndex() + 1);
}

void GameController::SetAndTakeScreenShot(int /*width*/, int /*height*/, bool /*portrait*/) {}

int GameController::_screenShotIndex() {
    return Registry::ScreenshotIndex();
}

void GameController::_screenShotIndex(int value) {
    Registry::ScreenshotIndex(value);
}
