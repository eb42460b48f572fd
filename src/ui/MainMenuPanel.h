#pragma once

#include <array>
#include <cstdint>

class Contexts;
class CoinTextBehaviour;
class MainMenuBehaviour;
class SlotsBehaviour;
class UpgradeButton;

namespace engine {
class Analytics;
class Button;
class SceneObject;
class TweenManager;
}  // namespace engine

// The controls of the main-menu panel, laid out for a portrait 1080x1920 canvas:
// the coin counter at the top, the next-level purchase under it on the right, the
// add-ball purchase under the merge pads, the four upgrades and the play button at
// the bottom. Object names give the paths "MainMenu/PlayButton", "MainMenu/AddBallButton",
// "MainMenu/NextLevelButton", "MainMenu/CoinCounter/CoinText" and
// "MainMenu/Upgrades/Upgrade<type>/Buy".
class MainMenuPanel {
  public:
    // What this scene charges for each upgrade's next level, by its level: the tables end at
    // the top level (six purchases) within what a player holds in the late levels; a level
    // past the end pays the last price.
    static constexpr std::array<std::int32_t, 6> kUpgradePrices{100, 100, 130, 250, 1000, 6000};

    struct Services {
        Contexts& contexts;
        engine::Analytics& analytics;
        engine::TweenManager& tweens;
        SlotsBehaviour& slots;
    };
    struct Controls {
        MainMenuBehaviour* menu = nullptr;
        // Its click is the panel switcher's to bind: it starts the level.
        engine::Button* playButton = nullptr;
        // The tutorial hands point at these two.
        engine::Button* addBallButton = nullptr;
        CoinTextBehaviour* coinText = nullptr;
        // By type: 0 the multiplier.
        std::array<UpgradeButton*, 4> upgrades{};
    };

    MainMenuPanel() = delete;

    // Fills panel, a full-canvas object, with the controls; the menu's behaviour goes on
    // panel itself, so it reacts each time the panel is shown. Build it hidden: showing
    // it is what reports the menu and starts its tutorial steps.
    static Controls Fill(engine::SceneObject& panel, const Services& services);
};
