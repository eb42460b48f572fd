#include "simulation/BallPopCollideSystem.h"

#include <string>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "generated/Contexts.h"
#include "level/Extentions.h"
#include "persistence/Registry.h"
#include "presentation/BoardBounds.h"

namespace {

constexpr float Epsilon = 1e-5F;
// The first-placement tutorial waits for the first contact with this finger state.
constexpr std::int32_t FingerAwaitingContact = -2;
constexpr std::int32_t FingerIdle = -1;
// The "+N" over a new pop: a little above it, gold, gone once it has risen and faded.
constexpr float ToastHeight = 0.5F;
constexpr glm::vec4 ToastColour{1.0F, 0.86F, 0.3F, 1.0F};
constexpr float ToastSeconds = 1.0F;

}  // namespace

BallPopCollideSystem::BallPopCollideSystem(Contexts& contexts)
    : _contexts(contexts),
      ballGroup(
          contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Ball()).NoneOf(GameMatcher::Destroyed()))),
      popGroup(
          contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Pop()).NoneOf(GameMatcher::Destroyed()))),
      trayGroup(contexts.game().GetGroup(
          GameMatcher::AllOf(GameMatcher::PopToCarry()).NoneOf(GameMatcher::Destroyed()))) {}

void BallPopCollideSystem::Execute() {
    // Every pop is made from a ball or carried from the tray, so this bound, first
    // taken right after a level is built, holds for the whole level: the lists and
    // the grid stop growing once the board is built.
    const int pops_at_most = ballGroup.count() + popGroup.count() + trayGroup.count();
    const auto most_pops = static_cast<std::size_t>(pops_at_most);
    _ballEntities.reserve(most_pops);
    _popEntities.reserve(most_pops);
    grid_.Reserve(most_pops);
    ballGroup.GetEntities(_ballEntities);
    popGroup.GetEntities(_popEntities);
    if (_ballEntities.empty() || _popEntities.empty()) {
        return;
    }
    // Balls only leave the board here and pops are only added, so the snapshot's
    // places hold for the whole pass.
    grid_.Build(_popEntities);
    const BoardBounds board(_contexts.data().screenSize().Size);
    for (GameEntity* ball : _ballEntities) {
        const glm::vec3 ball_position = ball->position().Value;
        const int touched = grid_.FirstTouched(ball_position);
        if (touched < 0) {
            continue;
        }
        GameEntity& pop = *_popEntities[static_cast<std::size_t>(touched)];
        const glm::vec3 pop_position = pop.position().Value;
        const glm::vec3 v = ball_position - pop_position;
        const float distance = glm::length(v);
        const glm::vec3 u = distance > Epsilon ? v / distance : glm::vec3(0.0F);
        const float size =
            GameFormulas::PopSize(*_contexts.config().gameConfig().value, Registry::PopSizeLevel());
        // Against the touched pop on the ball's side, but never through a wall:
        // beside one it would stand off the board and past the screen's edge.
        const glm::vec3 beside = pop_position + u * (size * 0.5F + pop.scale().Value.x * 0.5F);
        CreatePop(pop, *ball, board.Inside(beside, size));
    }
}

void BallPopCollideSystem::CreatePop(GameEntity& otherPopEntity, GameEntity& ballEntity,
                                     const glm::vec3& popPos) {
    const IGameConfig& config = *_contexts.config().gameConfig().value;
    DataContext& data = _contexts.data();
    GameContext& game = _contexts.game();

    ballEntity.isDestroyed(true);
    data.ReplaceCollectedBallCount(data.collectedBallCount().Value + 1);
    Extentions::CreateSoundEntity(_contexts, glm::vec3(0.0F), "Sound02");
    // In place, unheard: the first contact releases the pop timers of the tutorial.
    if (game.hasFinger() && game.finger().Index == FingerAwaitingContact) {
        game.finger().Index = FingerIdle;
    }

    const float size = GameFormulas::PopSize(config, Registry::PopSizeLevel());
    const float factor = GameFormulas::MultiplicationFactor(config, Registry::MultiplierLevel());
    GameEntity& pop = *game.CreateEntity();
    pop.AddPop(ballEntity.ball().Index);
    pop.AddPopTimer(GameFormulas::PopLifetime(config, Registry::PopTimeLevel()));
    pop.AddPopCountIndex(data.popCount().Value);
    data.popCount().Value += 1;
    // Saturates at the 32-bit limits: a long chain must not wrap to negative coins.
    const std::int32_t multiplier =
        GameFormulas::ChainMultiplier(factor, otherPopEntity.popMultiplier().Value);
    pop.AddPopMultiplier(multiplier);
    data.ReplaceCurrency(GameFormulas::AddCoins(data.currency().Count, multiplier));
    data.ReplaceTryCoins(
        GameFormulas::AddCoins(data.hasTryCoins() ? data.tryCoins().Value : 0, multiplier));
    pop.AddPosition(popPos);
    pop.AddScale(glm::vec3(size));
    pop.AddAsset("Pop");
    ShowEarned(popPos, multiplier);
}

void BallPopCollideSystem::ShowEarned(const glm::vec3& at, std::int32_t coins) {
    GameEntity& toast = *_contexts.game().CreateEntity();
    toast.AddPosition(at + glm::vec3(0.0F, ToastHeight, 0.0F));
    toast.AddRotation(glm::vec3(0.0F));
    // Short enough to stay within the string's own buffer: no allocation per catch.
    std::string text("+");
    text += Extentions::NumberToString(coins);
    toast.AddToastText(text, ToastColour);
    toast.AddDelayedDestroy(ToastSeconds);
    toast.AddAsset("ToastText");
}
