#pragma once

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

// What the panels need of the main menu's content: the play control, which the
// panel manager handles, and the two buttons the tutorial hands point at.
struct MainMenuControls {
    engine::Button* PlayButton = nullptr;
    engine::SceneObject* AddBallButton = nullptr;
    engine::SceneObject* MultiplierUpgradeButton = nullptr;
};
