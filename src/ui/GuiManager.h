#pragma once

#include <array>

#include "ecs/catalogue/PanelType.h"
#include "engine/scene/Behaviour.h"
#include "generated/LevelComponents.h"

class Contexts;

namespace engine {
class SceneObject;
}

// Shows one of the four panels at a time, following the level stage, and handles
// the play control of the main menu and the continue control of the completion
// panel; both wait while a tutorial step shows.
class GuiManager final : public engine::Behaviour, public IAnyLevelStageListener {
  public:
    using PanelArray = std::array<engine::SceneObject*, 4>;

    // The panels are indexed by PanelType and outlive the manager.
    GuiManager(Contexts& contexts, PanelArray panels);

    // Shows panel t and hides the others.
    void OpenPanel(PanelType t);
    void ClosePanel(PanelType t);
    // The play control: starts the level unless a tutorial step is showing.
    void MainMenuClicked();
    // The continue control: back to the main menu unless a tutorial step is showing.
    void LevelCompleteClicked();

    // Opens the play panel and starts following the stage.
    void OnStart() override;
    void OnAnyLevelStage(LevelEntity& entity, ::Stage stage) override;

    PanelArray Panels;

  private:
    [[nodiscard]] bool TutorialShowing();

    Contexts& _contexts;
};
