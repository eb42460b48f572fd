#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"

class Contexts;
class FixUpdateSystems;
class GameWorld;
class IGameConfig;
class ILevelSetConfig;
class LateUpdateSystems;
class SROptions;
class UpdateSystems;

namespace engine {
class Text;
}

// Starts the game once and drives the three pipelines: the per-frame one from
// the engine's frame callback, the fixed-step one from every fixed step, the
// late one after every frame. Development builds also show the frame rate and
// count screenshot batches taken with the K key.
class GameController final : public engine::Behaviour {
  public:
    // What the scene gives the controller. The configuration outlives the run.
    struct Settings {
        const ILevelSetConfig* levelSetConfigs = nullptr;
        const IGameConfig* gameConfig = nullptr;
        engine::Text* fpsText = nullptr;
        bool developmentBuild = false;
        bool showFps = false;
    };

    // The pipelines are built from world, which outlives the controller.
    GameController(Settings settings, GameWorld& world);
    ~GameController() override;

    void OnCreate() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Four waits of half a second of game time, then one more stored screenshot batch.
    engine::Routine TakeScreenShots(bool portrait);
    // The capture itself is left empty: the batch counter is what the tools read.
    void SetAndTakeScreenShot(int width, int height, bool portrait);

    [[nodiscard]] float averageFps() const { return _avgFps; }

    // Development builds: makes the game's options page (SROptions) and the
    // state readouts and adds them to the debug console. Once, after the scene is built.
    void AddDevelopmentPage();
    // The options of the development page; null before it is added.
    [[nodiscard]] SROptions* developmentOptions() const { return _options.get(); }

  private:
    [[nodiscard]] static int _screenShotIndex();
    static void _screenShotIndex(int value);

    const ILevelSetConfig* levelSetConfigs;
    const IGameConfig* gameConfig;
    engine::Text* fpsText;
    bool developmentBuild;
    bool showFps;
    float _avgFps = 0.0F;
    int _frameCount = 0;
    std::unique_ptr<UpdateSystems> _updateSystem;
    std::unique_ptr<FixUpdateSystems> _fixUpdateSystem;
    std::unique_ptr<LateUpdateSystems> _lateUpdateSystem;
    std::unique_ptr<SROptions> _options;

    GameWorld& world_;
};
