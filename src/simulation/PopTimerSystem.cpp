/*
 * Counts down the timers of pops not yet flagged destroyed, by the frame's delta time. Each run
 * copies the group into _entities and works on that list, because flagging a pop destroyed ends
 * its match with the group.
 */
#include "simulation/PopTimerSystem.h"

#include "config/IGameConfig.h"
#include "engine/time/Time.h"
#include "generated/Contexts.h"

namespace {

constexpr std::int32_t FingerAwaitingContact = -2;

}  // namespace

PopTimerSystem::PopTimerSystem(Contexts& contexts, const engine::Time& time)
    : _contexts(contexts),
      _group(contexts.game().GetGroup(
          GameMatcher::AllOf(GameMatcher::PopTimer()).NoneOf(GameMatcher::Destroyed()))),
      time_(time) {}

void PopTimerSystem::Execute() {
    GameContext& game = _contexts.game();
    if (game.hasFinger() && game.finger().Index == FingerAwaitingContact) {
        return;
    }
    const float dt = time_.deltaTime();
    const float base_size = _contexts.config().gameConfig().value->BasePopSize();
    _group.GetEntities(_entities);
    for (GameEntity* pop : _entities) {
        // With a base size of 2, 0.1 s left gives a scale of 0.1 * 5 * 2 = 1; at 0.2 s the factor
        // 5 yields the full base size.
        float t = pop->popTimer().Timer - dt;
        if (t <= 0.0F) {
            t = 0.0F;
            pop->isDestroyed(true);
            pop->ReplaceScale(glm::vec3(0.0F));
        } else if (t < ShrinkTime) {
            // From the base size, not the upgraded one, so every pop ends alike.
            pop->ReplaceScale(glm::vec3(t * 5.0F * base_size));
        }
        // In place: the countdown itself is no event.
        pop->popTimer().Timer = t;
    }
}
