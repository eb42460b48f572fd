#pragma once

#include <functional>
#include <string>

#include "ui/GuiManager.h"
#include "ui/MainMenuControls.h"

class Contexts;
class FingerBehaviour;
class LevelCompletedPanelBehaviour;
class LevelFailPanel;
class SettingsPanelBehaviour;

namespace engine {
class Browser;
class Camera;
class Pause;
class Canvas;
class Random;
class Scene;
class SceneObject;
class Screen;
class Time;
class TweenManager;
}  // namespace engine

// The user interface on the 1080x1920 portrait canvas: the four panels named after
// their PanelType ("MainMenu", "PlayPanel", "LevelComplete", "LevelFail"), the
// "Settings" panel over them, the tutorial hands over all of these, the "Paused"
// panel on top, and the panel manager.
//
// Control paths below the canvas (the driver's click names them so):
//   PlayPanel/SettingsButton, MainMenu/SettingsButton   open Settings, which stops the level's clock
//   LevelComplete/ClaimButton       pays the earning with flying coins, then the main menu
//   LevelFail/RetryButton           back to the main menu
//   Settings/SoundSwitch, Settings/VibrationSwitch, Settings/ScreenShakeSwitch   toggles of the stored settings
//   Settings/PrivacyButton          opens the privacy policy
//   Settings/CloseButton            closes Settings (Escape too)
//   Paused/ResumeButton             plays on after a pause (Escape, Enter or Space too)
// Enter or Space press the open panel's main control: Play, Claim or Retry.
class PanelsScene {
  public:
    struct Services {
        Contexts* contexts = nullptr;
        engine::TweenManager* tweens = nullptr;
        engine::Random* random = nullptr;
        engine::Browser* browser = nullptr;
        // Stands still while the settings panel is open.
        engine::Time* time = nullptr;
        // Whether the player asked the system for less motion.
        const engine::Screen* screen = nullptr;
        // Shows the "Paused" panel while the game stands still; its Resume plays on.
        engine::Pause* pause = nullptr;
        // Where the board hand of the tutorial sees its board point.
        const engine::Camera* camera = nullptr;
    };
    // Fills the empty, hidden "MainMenu" panel with the main menu's content and answers
    // the controls the panels need of it (all of them).
    using MainMenuFiller = std::function<MainMenuControls(engine::SceneObject& panel)>;

    // Builds everything under the canvas; the play control of the filled main menu is
    // bound to the manager. The manager opens the play panel when the scene starts.
    static PanelsScene Build(engine::Scene& scene, engine::Canvas& canvas, const Services& services,
                             const std::string& privacyPolicyUrl, const MainMenuFiller& fillMainMenu);

    GuiManager* gui = nullptr;
    LevelCompletedPanelBehaviour* levelComplete = nullptr;
    LevelFailPanel* levelFail = nullptr;
    SettingsPanelBehaviour* settings = nullptr;
    FingerBehaviour* finger = nullptr;
};
