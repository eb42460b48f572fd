#include "core/GameStartUp.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameWorld.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/pieces/BoardPieceTemplates.h"
#include "presentation/BoardScene.h"
#include "presentation/PresentationTemplates.h"
#include "presentation/SoundSettingBehaviour.h"
#include "simulation/views/SimulationTemplates.h"

namespace {

engine::Text& MakeFpsText(engine::Engine& engine) {
    auto& object = engine.scene().CreateObject("FpsText");
    object.transform().SetParent(&engine.canvas().transform(), false);
    auto& rect = object.AddBehaviour<engine::RectTransform>();
    // Top left corner, clear of the notch.
    rect.anchorMin({0.0F, 1.0F});
    rect.anchorMax({0.0F, 1.0F});
    rect.pivot({0.0F, 1.0F});
    rect.anchoredPosition({24.0F, -96.0F});
    rect.sizeDelta({600.0F, 60.0F});
    auto& text = object.AddBehaviour<engine::Text>();
    text.fontSize(36.0F);
    text.alignment(engine::TextAlignment::UpperLeft);
    return text;
}

}  // namespace

GameController& GameStartUp::Start(GameWorld& world, const GameData& data, Options options) {
    engine::Engine& engine = world.engine();
    engine.scene().CreateObject("SoundSetting").AddBehaviour<SoundSettingBehaviour>(engine.audio());
    auto& templates = engine.scene().templates();
    RegisterPresentationTemplates(templates, engine.audio());
    RegisterSimulationTemplates(templates, engine.physics(), engine.tweens(), world.contexts());
    RegisterBoardPieceTemplates(templates, engine.physics(), engine.tweens(), world.contexts());

    const GameController::Settings settings{&data.levelSet(), &data.gameConfig(), &MakeFpsText(engine),
                                            options.developmentBuild, options.showFps};
    auto& controller =
        engine.scene().CreateObject("GameController").AddBehaviour<GameController>(settings, world);
    BoardScene::Build(engine, world.contexts());
    return controller;
}
