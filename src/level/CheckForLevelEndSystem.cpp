/*
 * Reacts to pops flagged Destroyed and judges the level by the counts of three groups. A live pop
 * postpones the verdict. After that the balls are looked at before the tray, so clearing the last
 * ball with an empty tray is a win.
 */
#include "level/CheckForLevelEndSystem.h"

#include "generated/Contexts.h"
#include "level/Extentions.h"

namespace {

// Leaves flagged entities out, so the pop whose burst triggered the check isn't counted as live.
ecs::Group<GameEntity>& LiveGroup(GameContext& game, const ecs::Matcher& component) {
    return game.GetGroup(GameMatcher::AllOf(component).NoneOf(GameMatcher::Destroyed()));
}

bool InPlay(LevelContext& level) {
    return level.hasLevelStage() && level.levelStage().Stage == Stage::GameStage;
}

}  // namespace

CheckForLevelEndSystem::CheckForLevelEndSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::Pop(), GameMatcher::Destroyed()))),
      _contexts(contexts),
      _popGroup(LiveGroup(contexts.game(), GameMatcher::Pop())),
      _ballGroup(LiveGroup(contexts.game(), GameMatcher::Ball())),
      _popToCarryGroup(LiveGroup(contexts.game(), GameMatcher::PopToCarry())) {}

bool CheckForLevelEndSystem::Filter(GameEntity& entity) {
    return entity.isDestroyed();
}

void CheckForLevelEndSystem::Execute(std::vector<GameEntity*>& entities) {
    LevelContext& level = _contexts.level();
    // Once the stage has moved on, the other bursts of this pass are not looked at, so
    // the reset and the transition happen once.
    for (std::size_t i = 0; i < entities.size() && InPlay(level); ++i) {
        if (_popGroup.count() > 0) {
            continue;
        }
        if (_ballGroup.count() == 0) {
            // The reset comes before the stage change, so whatever reacts to FinishComplete finds
            // the data already reset.
            Extentions::ResetLevelData(_contexts);
            level.ReplaceLevelStage(Stage::FinishComplete);
        } else if (_popToCarryGroup.count() == 0) {
            level.ReplaceLevelStage(Stage::FinishFail);
        }
    }
}
