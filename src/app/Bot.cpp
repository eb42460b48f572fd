/*
 * Plays a level by feeding pointer input to the headless backend and watching the game's entities
 * for the result. In each frame Think queues the input, the runner steps the game, and Observe
 * compares the coins and checks whether a press took hold. A carry lasts ten frames (one press,
 * eight moves, one release), and carry_ keeps its progress between them. Play starts the runner
 * and repeats this until Outcome has an answer.
 */
#include "app/Bot.h"

#include "app/BoardProbe.h"
#include "app/DropPolicy.h"
#include "app/GameRunner.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/camera/Camera.h"
#include "generated/Contexts.h"
#include "input/ProcessInputSystem.h"
#include "persistence/Registry.h"

namespace {

// Frames of holding between the press on the tray and the release on the board.
constexpr int kHoldFrames = BoardProbe::kHoldFrames;

const char* ResultName(Bot::Result result) {
    switch (result) {
        case Bot::Result::Complete:
            return "complete";
        case Bot::Result::Fail:
            return "fail";
        case Bot::Result::Unfinished:
            break;
    }
    return "unfinished";
}

}  // namespace

nlohmann::ordered_json Bot::Summary::ToJson() const {
    nlohmann::ordered_json line;
    line["level"] = level;
    line["result"] = ResultName(result);
    line["frames"] = frames;
    line["coins"] = coins;
    line["ballsLeft"] = ballsLeft;
    line["seed"] = seed;
    return line;
}

Bot::Bot(GameRunner& runner, engine::HeadlessBackend& backend, engine::Engine& engine, Contexts& contexts,
         DropPolicy& drops)
    : runner_(runner),
      backend_(backend),
      engine_(engine),
      contexts_(contexts),
      drops_(drops),
      balls_(BoardProbe::LiveGroup(contexts.game(), GameMatcher::Ball())),
      pops_(BoardProbe::LiveGroup(contexts.game(), GameMatcher::Pop())),
      trayPops_(BoardProbe::LiveGroup(contexts.game(), GameMatcher::PopToCarry())) {}

Bot::Summary Bot::Play(std::int64_t frameLimit) {
    runner_.Start();
    // Read before the first frame: completing the level moves the stored number on.
    if (!level_) {
        level_ = Registry::LevelNo() + 1;
    }
    while (runner_.frames() < frameLimit && !Outcome()) {
        if (!StepFrame()) {
            break;
        }
    }
    Summary summary;
    summary.level = *level_;
    // No outcome here means the frame limit was reached or the platform quit.
    summary.result = Outcome().value_or(Result::Unfinished);
    summary.frames = runner_.frames();
    summary.coins = coinsEarned_;
    summary.ballsLeft = static_cast<std::int32_t>(balls_.count());
    summary.seed = engine_.random().seed();
    return summary;
}

bool Bot::StepFrame() {
    Think();
    // Taken before the game runs, so that the difference Observe sees is this frame's alone.
    const std::optional<std::int32_t> coins_before = Coins();
    if (!runner_.StepFrame()) {
        return false;
    }
    Observe(coins_before);
    return true;
}

// A carry under way goes on even when the stage has changed, so that a press gets its release. A
// new one waits until no pop is alive on the board.
void Bot::Think() {
    if (carry_) {
        ContinueCarry();
    } else if (InPlay() && pops_.count() == 0) {
        StartCarry();
    }
}

void Bot::StartCarry() {
    GameEntity* tray_pop = BestTrayPop();
    // Without its collider the press would find nothing to pick up.
    if (tray_pop == nullptr || !tray_pop->hasCollider()) {
        return;
    }
    // Asked last, once there is a pop to press: AimedDrops counts every call that finds no target
    // towards its patience.
    const std::optional<glm::vec3> target = drops_.Choose(runner_.frames());
    if (!target) {
        return;
    }
    Carry carry;
    carry.from = tray_pop->position().Value;
    // The carried pop floats ahead of the finger, so the finger stops short of the target.
    carry.to = {target->x, 0.0F, target->z - ProcessInputSystem::CarryOffsetZ};
    backend_.QueuePointerPress(ToScreen(carry.from));
    carry_ = carry;
}

// Moves the pointer in even steps: in frame 4 of 8 it is halfway, in frame 8 on the target. Frame
// 9 releases at that same point and ends the carry.
void Bot::ContinueCarry() {
    Carry& carry = *carry_;
    ++carry.frame;
    if (carry.frame <= kHoldFrames) {
        const float along = static_cast<float>(carry.frame) / static_cast<float>(kHoldFrames);
        backend_.QueuePointerMove(ToScreen(carry.from + (carry.to - carry.from) * along));
        return;
    }
    backend_.QueuePointerRelease(ToScreen(carry.to));
    carry_.reset();
}

void Bot::Observe(std::optional<std::int32_t> coinsBefore) {
    // Only rises count: a completed level resets the coins before the earning is paid.
    const std::optional<std::int32_t> coins_after = Coins();
    // Going from 100 to 130 adds 30; going from 130 to 0 adds nothing.
    if (coinsBefore && coins_after && *coins_after > *coinsBefore) {
        coinsEarned_ += *coins_after - *coinsBefore;
    }
    // A press that picked nothing up (the tray still settling) is tried again later.
    if (carry_ && carry_->frame == 0 && !contexts_.game().isPopMoving()) {
        carry_.reset();
    }
}

bool Bot::Idle() {
    return !carry_ && pops_.count() == 0;
}

bool Bot::InPlay() {
    LevelContext& level = contexts_.level();
    return level.hasLevelStage() && level.levelStage().Stage == Stage::GameStage;
}

// Empty while there is no stage or the level is in a stage other than the two finishes, which
// keeps Play's loop going.
std::optional<Bot::Result> Bot::Outcome() {
    LevelContext& level = contexts_.level();
    if (!level.hasLevelStage()) {
        return std::nullopt;
    }
    switch (level.levelStage().Stage) {
        case Stage::FinishComplete:
            return Result::Complete;
        case Stage::FinishFail:
            return Result::Fail;
        default:
            return std::nullopt;
    }
}

// Picks the highest multiplier; among equals the strict comparison keeps the first in the group's
// order. Gives nullptr for an empty tray.
GameEntity* Bot::BestTrayPop() const {
    GameEntity* best = nullptr;
    for (GameEntity* pop : trayPops_.entities()) {
        if (best == nullptr || pop->popMultiplier().Value > best->popMultiplier().Value) {
            best = pop;
        }
    }
    return best;
}

glm::vec2 Bot::ToScreen(glm::vec3 world) const {
    const glm::vec3 screen = engine_.camera().WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

// No currency is kept apart from zero coins: Observe then skips the frame instead of counting the
// whole balance as earned.
std::optional<std::int32_t> Bot::Coins() {
    DataContext& data = contexts_.data();
    return data.hasCurrency() ? std::optional<std::int32_t>(data.currency().Count) : std::nullopt;
}
