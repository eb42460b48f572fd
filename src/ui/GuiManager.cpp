/*
 * Keeps the visible panel in step with the level stage. OnStart opens the play panel and registers
 * a listener, and OnAnyLevelStage then maps a reported stage to a panel, adding a sound for the
 * two finishes. The click handlers write a new stage into the level context, and both do nothing
 * while a tutorial step shows.
 */
#include "ui/GuiManager.h"

#include <cstddef>

#include "engine/scene/SceneObject.h"
#include "generated/Contexts.h"
#include "level/Extentions.h"
#include "presentation/SoundNames.h"
#include "ui/TutorialStep.h"

GuiManager::GuiManager(Contexts& contexts, PanelArray panels) : Panels(panels), _contexts(contexts) {}

void GuiManager::OpenPanel(PanelType t) {
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        // One pass sets each panel on or off, so the panel at index t is the one left active,
        // whichever showed before.
        Panels[i]->SetActive(i == static_cast<std::size_t>(t));
    }
}

// Part of the game's designed interface; nothing in the game calls it.
void GuiManager::ClosePanel(PanelType t) {
    Panels[static_cast<std::size_t>(t)]->SetActive(false);
}

void GuiManager::MainMenuClicked() {
    if (TutorialShowing()) {
        return;
    }
    _contexts.level().ReplaceLevelStage(Stage::GameStage);
    OpenPanel(PanelType::PlayPanel);
}

void GuiManager::LevelCompleteClicked() {
    if (TutorialShowing()) {
        return;
    }
    _contexts.level().ReplaceLevelStage(Stage::MainMenu);
}

void GuiManager::OnStart() {
    OpenPanel(PanelType::PlayPanel);
    _contexts.level().CreateEntity()->AddAnyLevelStageListener(this);
}

void GuiManager::OnAnyLevelStage(LevelEntity& /*entity*/, ::Stage stage) {
    switch (stage) {
        case Stage::MainMenu:
            OpenPanel(PanelType::MainMenu);
            break;
        case Stage::GameStage:
            OpenPanel(PanelType::PlayPanel);
            break;
        case Stage::FinishComplete:
            OpenPanel(PanelType::LevelComplete);
            Extentions::CreateSoundEntity(_contexts, glm::vec3(0.0F), LevelCompleteSound);
            break;
        case Stage::FinishFail:
            OpenPanel(PanelType::LevelFail);
            Extentions::CreateSoundEntity(_contexts, glm::vec3(0.0F), LevelFailSound);
            break;
        // These two stages leave the panel on screen as it is.
        case Stage::LevelEnd:
        case Stage::Restart:
            break;
    }
}

bool GuiManager::TutorialShowing() {
    // Steps count from 0; a negative step means that no tutorial is showing.
    return TutorialStep::Current(_contexts.game()) >= 0;
}
