/*
 * Assembles the play scene step by step, with earlier steps feeding later ones. Materials and
 * templates go in before the controller and the board; the board gives its play tray to the merge
 * slots, and the slots go on to the main menu, which is filled through a callback from the panels.
 * Services and configuration are passed on as references and pointers, so the world and the data
 * must stay alive while the scene is in use.
 */
#include "core/GameStartUp.h"


#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameWorld.h"
#include "engine/Engine.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "generated/Contexts.h"
#include "level/pieces/BoardPieceTemplates.h"
#include "presentation/BoardScene.h"
#include "presentation/ParticleBehaviour.h"
#include "presentation/PresentationTemplates.h"
#include "presentation/SoundSettingBehaviour.h"
#include "simulation/views/BallBehaviour.h"
#include "simulation/views/SimulationTemplates.h"
#include "ui/MainMenuPanel.h"
#include "ui/MergeSlotsScene.h"
#include "ui/PanelsScene.h"
#include "ui/UiTemplates.h"
#include "ui/UpgradeButton.h"

namespace {

engine::Text& MakeFpsText(engine::Engine& engine) {
    auto& object = engine.scene().CreateObject("FpsText");
    object.transform().SetParent(&engine.canvas().transform(), false);
    auto& rect = object.AddBehaviour<engine::RectTransform>();
    // Top left corner, clear of the notch.
    rect.anchorMin({0.0F, 1.0F});
    // Equal anchors pin the box to one point, so its size stays 600 by 60 whatever the canvas
    // measures. With the pivot also at the top left, the offset puts the box's own corner 24 right
    // of and 96 below the canvas corner.
    rect.anchorMax({0.0F, 1.0F});
    rect.pivot({0.0F, 1.0F});
    rect.anchoredPosition({24.0F, -96.0F});
    rect.sizeDelta({600.0F, 60.0F});
    auto& text = object.AddBehaviour<engine::Text>();
    text.fontSize(36.0F);
    text.alignment(engine::TextAlignment::UpperLeft);
    return text;
}

// The values are matched by position: the last three are all floats, so a swapped pair would still
// compile and give a wrong look.
engine::RenderMaterial ToRender(const Material& material) {
    return {material.Color, material.Specular, material.Shininess, material.Emission};
}

// Balls and pops name their materials by list and place, as the configuration holds them.
void UseConfiguredMaterials(engine::MaterialLibrary& library, const IGameConfig& config) {
    constexpr std::size_t kColours = 6;
    // Stops at the shorter of the list and kColours. Eight materials set names 0 to 5 and leave
    // out the last two; four leave names 4 and 5 as the library has them.
    for (std::size_t i = 0; i < config.BallMaterials().size() && i < kColours; ++i) {
        library.Set(BallBehaviour::BallMaterialName(static_cast<std::int32_t>(i)),
                    ToRender(config.BallMaterials()[i]));
    }
    for (std::size_t i = 0; i < config.PopMaterials().size() && i < kColours; ++i) {
        library.Set(ParticleBehaviour::PopMaterialName(static_cast<int>(i)),
                    ToRender(config.PopMaterials()[i]));
    }
}

}  // namespace

// Templates go into this world's own scene, so each world needs its own call before objects are
// made from them.
void GameStartUp::RegisterTemplates(GameWorld& world) {
    engine::Engine& engine = world.engine();
    auto& templates = engine.scene().templates();
    RegisterPresentationTemplates(templates, engine.audio());
    RegisterSimulationTemplates(templates, engine.physics(), engine.tweens(), world.contexts());
    RegisterBoardPieceTemplates(templates, engine.physics(), engine.tweens(), world.contexts());
    RegisterUiTemplates(templates, engine.tweens());
}

GameController& GameStartUp::Start(GameWorld& world, const GameData& data, Options options) {
    engine::Engine& engine = world.engine();
    engine.scene().CreateObject("SoundSetting").AddBehaviour<SoundSettingBehaviour>(engine.audio());
    UseConfiguredMaterials(engine.materials(), data.gameConfig());
    UpgradeButton::HoldStoredLevelsAtTheirTops(data.gameConfig());
    RegisterTemplates(world);
    // Every ball of the busiest level may turn into a pop whose "+N" rises and fades
    // (two tweens), beside what the rest of play keeps going.
    engine.tweens().Reserve(engine::TweenManager::kPreparedTweens +
                            2 * static_cast<std::size_t>(GameFormulas::TopBallCount(data.gameConfig())));

    // The controller takes the settings by value, so this local may go; the configuration and text
    // it points to may not.
    const GameController::Settings settings{&data.levelSet(), &data.gameConfig(), &MakeFpsText(engine),
                                            options.developmentBuild, options.showFps};
    auto& controller =
        engine.scene().CreateObject("GameController").AddBehaviour<GameController>(settings, world);
    const BoardScene board = BoardScene::Build(engine, world.contexts());
    // Needs the finished board, because the play tray is dereferenced here.
    SlotsBehaviour& slots = MergeSlotsScene::Build(engine.scene(), engine.physics(), engine.materials(),
                                                   world.contexts(), *board.playTray);
    const PanelsScene::Services ui_services{&world.contexts(), &engine.tweens(), &engine.random(),
                                            &engine.browser(), &engine.time(), &engine.screen(),
                                            &engine.pause(), &engine.camera()};
    const MainMenuPanel::Services menu_services{world.contexts(), engine.analytics(), engine.tweens(), slots};
    // The callback captures menu_services, a local of Start, by reference, so it may run only
    // while Start is still running.
    PanelsScene::Build(engine.scene(), engine.canvas(), ui_services, data.gameConfig().PrivacyPolicyUrl(),
                       [&menu_services](engine::SceneObject& panel) {
                           // Fill comes first because it supplies the upgrade buttons used below.
                           // The children are looked up by name, so renaming "AddBallButton" or
                           // "Buy" means changing these strings too.
                           const MainMenuPanel::Controls controls = MainMenuPanel::Fill(panel, menu_services);
                           // The tutorial hands point at the add-ball purchase and the multiplier's buy face.
                           return MainMenuControls{controls.playButton, panel.FindChild("AddBallButton"),
                                                   controls.upgrades[0]->sceneObject().FindChild("Buy")};
                       });
    // The controller's settings carry the same flag, so the console started in OnCreate and this
    // page go together.
    if (options.developmentBuild) {
        controller.AddDevelopmentPage();
    }
    return controller;
}
