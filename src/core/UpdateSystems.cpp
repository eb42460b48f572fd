#include "core/UpdateSystems.h"

#include "core/GameWorld.h"
#include "generated/AnalyticsCleanupSystems.h"
#include "generated/Contexts.h"
#include "generated/DataEventSystems.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameEventSystems.h"
#include "generated/HapticCleanupSystems.h"
#include "generated/LevelEventSystems.h"
#include "generated/UIEventSystems.h"
#include "input/InputSystem.h"
#include "input/ProcessInputSystem.h"
#include "level/AdjustLevelSystem.h"
#include "level/CheckForLevelEndSystem.h"
#include "level/DataInitializerSystem.h"
#include "level/LevelAdjustmentSystem.h"
#include "level/LevelProgressSystem.h"
#include "level/LevelStageSystem.h"
#include "presentation/AddViewSystem.h"
#include "presentation/RemoveViewSystem.h"
#include "services/HapticTimerSystem.h"
#include "services/LevelAnalyticsSystem.h"
#include "services/LevelEndCheckpointSystem.h"
#include "services/PlayHapticSystem.h"
#include "simulation/BallFanCollideSystem.h"
#include "simulation/BallPopCollideSystem.h"
#include "simulation/CircleRotateSystem.h"
#include "simulation/FanRotationSystem.h"
#include "simulation/MoveBallSystem.h"
#include "simulation/PopTimerSystem.h"
#include "ui/CurrencySaveSystem.h"
#include "ui/IncrementChangedSystem.h"

namespace {

// Made while loading: no level's build then makes a view.
void MakeViewsAhead(AddViewSystem& views, const LevelAdjustmentSystem& board) {
    for (const LevelAdjustmentSystem::ViewRoom& room : board.mostViews()) {
        views.MakeAhead(room.asset, static_cast<std::size_t>(room.count));
    }
}

}  // namespace

UpdateSystems::UpdateSystems(GameWorld& world) : ecs::Feature("UpdateSystems") {
    Contexts& contexts = world.contexts();
    engine::Engine& engine = world.engine();
    // 1: the Data context from stored progress, then play
    Add<DataInitializerSystem>(contexts, engine.screen());
    auto& board = Add<LevelAdjustmentSystem>(contexts, engine.random());   // 2: build or clear the board
    Add<InputSystem>(contexts, engine.input());                            // 3: sample the pointer
    Add<ProcessInputSystem>(contexts, engine.camera(), engine.physics());  // 4: carry and place pops
    Add<MoveBallSystem>(contexts, engine.physics(), engine.time());        // 5
    Add<BallPopCollideSystem>(contexts);                                   // 6
    Add<PopTimerSystem>(contexts, engine.time());                          // 7
    Add<BallFanCollideSystem>(contexts);                                   // 8
    Add<CircleRotateSystem>(contexts, engine.time());                      // 9
    Add<FanRotationSystem>(contexts, engine.time());                       // 10
    board.ForgetBurstsOnClear(Add<CheckForLevelEndSystem>(contexts));      // 11
    Add<HapticTimerSystem>(contexts, engine.time());                       // 12
    // 13, holding the views of the largest boards from the start
    MakeViewsAhead(Add<AddViewSystem>(contexts, engine.scene(), world.pools()), board);
    Add<RemoveViewSystem>(contexts);                          // 14
    Add<LevelStageSystem>(contexts);                          // 15
    Add<LevelAnalyticsSystem>(contexts, engine.analytics());  // 16
    Add<LevelProgressSystem>(contexts);                       // 17
    Add<CurrencySaveSystem>(contexts);                        // 18
    Add<IncrementChangedSystem>(contexts);                    // 19
    Add<AdjustLevelSystem>(contexts);                         // 20
    Add<PlayHapticSystem>(contexts, engine.haptics());        // 21
    // Not one of the game's own steps: the store folds its log in once the level end is committed.
    Add<LevelEndCheckpointSystem>(contexts, engine.store());

    // Listeners hear of a frame's changes after every gameplay system has run.
    Add<GameEventSystems>(contexts);   // 22
    Add<DataEventSystems>(contexts);   // 23
    Add<LevelEventSystems>(contexts);  // 24
    Add<UIEventSystems>(contexts);     // 25
    // Entities flagged destroyed during the frame go last, after their listeners were told.
    Add<GameCleanupSystems>(contexts);       // 26
    Add<AnalyticsCleanupSystems>(contexts);  // 27
    Add<HapticCleanupSystems>(contexts);     // 28
}
