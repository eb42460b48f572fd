/*
 * Seeds the state the other systems start from: stored progress, zeroed counters and the scaled
 * screen. The level stage is set last because the board build it triggers reads values such as
 * ScreenSize.
 */
#include "level/DataInitializerSystem.h"

#include "engine/platform/Screen.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"

DataInitializerSystem::DataInitializerSystem(Contexts& contexts, const engine::Screen& screen)
    : _contexts(contexts), screen_(screen) {}

void DataInitializerSystem::Initialize() {
    const engine::Screen& screen = screen_;
    DataContext& data = _contexts.data();
    data.ReplaceEarningEntity(Earning);
    data.ReplaceCurrency(Registry::CoinCount());
    data.ReplaceLevelNumber(Registry::LevelNo());
    data.ReplaceDpi(screen.dpi() > 0.0F ? screen.dpi() : FallbackDpi);
    data.ReplaceGameMode(0);
    data.ReplaceCollectedBallCount(0);
    data.ReplacePopCount(0);
    data.ReplaceTryCoins(0);
    _contexts.game().ReplaceGreenMergeSlotIndex(-1);
    const auto width = static_cast<float>(screen.width());
    const auto height = static_cast<float>(screen.height());
    // Both axes are divided by the same factor, which keeps the aspect: 1080 by 2400 gives 1080 /
    // 1.25 = 864 by 1920.
    data.ReplaceScreenSize(glm::vec2(width / (height / ReferenceHeight), ReferenceHeight));
    // The board is built from this on the first frame.
    _contexts.level().ReplaceLevelStage(Stage::GameStage);
}
