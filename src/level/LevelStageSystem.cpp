/*
 * Creates a new analytics entity for each start, completion or failure, which is what
 * LevelProgressSystem collects to advance the level.
 */
#include "level/LevelStageSystem.h"

#include "generated/Contexts.h"

LevelStageSystem::LevelStageSystem(Contexts& contexts)
    : ReactiveSystem(contexts.level().CreateCollector(LevelMatcher::LevelStage())), _contexts(contexts) {}

// Guards the unchecked levelStage() read in Execute.
bool LevelStageSystem::Filter(LevelEntity& entity) {
    return entity.hasLevelStage();
}

void LevelStageSystem::Execute(std::vector<LevelEntity*>& entities) {
    AnalyticsContext& analytics = _contexts.analytics();
    for (LevelEntity* entity : entities) {
        switch (entity->levelStage().Stage) {
            case Stage::GameStage:
                analytics.CreateEntity()->isLevelStarted(true);
                break;
            case Stage::FinishComplete:
                analytics.CreateEntity()->isLevelFinished(true);
                break;
            case Stage::FinishFail:
                analytics.CreateEntity()->isLevelFailed(true);
                break;
            // Restart sends nothing itself; the GameStage that LevelAdjustmentSystem sets after it
            // counts as a start.
            case Stage::MainMenu:
            case Stage::LevelEnd:
            case Stage::Restart:
                break;
        }
    }
}
