/*
 * Builds a separate game world around one layout and hands it to a runner that leaves on Escape.
 * The chosen progress is written while the world is being made, whereas the game's start-up waits
 * for the first StepFrame and so finds that progress in place.
 */
#include "app/PlayTest.h"

#include "core/GameData.h"
#include "core/GameStartUp.h"
#include "engine/services/MemoryKeyValueStore.h"
#include "persistence/Registry.h"

namespace {

std::unique_ptr<GameWorld> MakeWorld(engine::IBackend& backend, GameData& data, const Layout& layout,
                                     const EditorView::PlayTest& settings, std::uint32_t seed) {
    std::vector<std::unique_ptr<ScriptableLevelConfig>> levels;
    levels.push_back(std::make_unique<ScriptableLevelConfig>(layout.ToLevelConfig()));
    data.levelSet().LevelConfigs(std::move(levels));
    auto world = std::make_unique<GameWorld>(backend, std::make_unique<engine::MemoryKeyValueStore>(), seed);
    // Written through the world's own store before the game starts, as a player's progress would be.
    Registry::MultiplierLevel(settings.upgrades[0]);
    Registry::BallCountLevel(settings.upgrades[1]);
    Registry::PopSizeLevel(settings.upgrades[2]);
    Registry::PopTimeLevel(settings.upgrades[3]);
    for (int slot = 0; slot < static_cast<int>(settings.tray.size()); ++slot) {
        Registry::SetMergeSlotLevel(slot, settings.tray[static_cast<std::size_t>(slot)]);
    }
    Registry::GameTutorial(true);
    Registry::AddTutorial(true);
    Registry::UpgradeTutorial(true);
    Registry::MergeTutorial(true);
    return world;
}

}  // namespace

PlayTest::PlayTest(engine::IBackend& backend, GameData& data, const Layout& layout,
                   const EditorView::PlayTest& settings, std::uint32_t seed)
    : world_(MakeWorld(backend, data, layout, settings, seed)), runner_(backend, world_->engine()) {
    runner_.leaveOnEscape(true);
    // The start-up keeps `this` and a reference to `data`, so the play-test must not move to
    // another address before its first frame.
    runner_.AddStartUp([this, &data](engine::Engine& /*running*/) { GameStartUp::Start(*world_, data, {}); });
}
