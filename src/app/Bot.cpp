#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include <glm/geometric.hpp>

#include "app/GameRunner.h"
#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "generated/Contexts.h"
#include "input/ProcessInputSystem.h"
#include "level/LevelAdjustmentSystem.h"
#include "persistence/Registry.h"
#include "presentation/BoardScene.h"

namespace {

// Aim where a ball will be this much later: long enough for the carry to land first.
constexpr float kLeadSeconds = 0.5F;
// Frames of holding between the press on the tray and the release on the board.
constexpr int kHoldFrames = 8;
// The press, the holds and the release: the ball travels this long before the pop is down.
constexpr float kCarrySeconds = static_cast<float>(kHoldFrames + 2) * engine::HeadlessBackend::kFrameSeconds;
// Room kept between a placed pop and the side limits, walls and obstacles.
constexpr float kClearance = 0.3F;
// The near end of the board is the tray's: pops go down beyond it.
constexpr float kNearestTargetZ = LevelAdjustmentSystem::TrayZ + 0.5F;
constexpr float kDirectionEpsilon = 1e-5F;
// How long the bot looks for a clear spot before it drops the pop at the fallback.
constexpr int kPatienceFrames = 120;
constexpr float kFallbackZ = 0.5F;

ecs::Group<GameEntity>& LiveGroup(GameContext& game, const ecs::Matcher& component) {
    return game.GetGroup(GameMatcher::AllOf(component).NoneOf(GameMatcher::Destroyed()));
}

// What turns a ball aside and what a pop must keep clear of.
std::uint32_t Blockers(const IGameConfig& config) {
    return config.WallLayerMask() | config.ObstacleLayerMask();
}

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

Bot::Bot(GameRunner& runner, engine::HeadlessBackend& backend, engine::Engine& engine, Contexts& contexts)
    : runner_(runner),
      backend_(backend),
      engine_(engine),
      contexts_(contexts),
      balls_(LiveGroup(contexts.game(), GameMatcher::Ball())),
      pops_(LiveGroup(contexts.game(), GameMatcher::Pop())),
      trayPops_(LiveGroup(contexts.game(), GameMatcher::PopToCarry())) {}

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
    summary.result = Outcome().value_or(Result::Unfinished);
    summary.frames = runner_.frames();
    summary.coins = coinsEarned_;
    summary.ballsLeft = static_cast<std::int32_t>(balls_.count());
    summary.seed = engine_.random().seed();
    return summary;
}

bool Bot::StepFrame() {
    Think();
    const std::optional<std::int32_t> coins_before = Coins();
    if (!runner_.StepFrame()) {
        return false;
    }
    Observe(coins_before);
    return true;
}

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
    std::optional<glm::vec3> target = ChooseTarget();
    if (!target && ++waited_ < kPatienceFrames) {
        return;
    }
    // No ball offers a clear spot ahead (big pops on a crowded board): rather than
    // wait for ever, drop the pop where the most balls cross, the middle of the board.
    waited_ = 0;
    if (!target) {
        target = glm::vec3(0.0F, 0.0F, kFallbackZ);
    }
    Carry carry;
    carry.from = tray_pop->position().Value;
    // The carried pop floats ahead of the finger, so the finger stops short of the target.
    carry.to = {target->x, 0.0F, target->z - ProcessInputSystem::CarryOffsetZ};
    backend_.QueuePointerPress(ToScreen(carry.from));
    carry_ = carry;
}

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
    if (coinsBefore && coins_after && *coins_after > *coinsBefore) {
        coinsEarned_ += *coins_after - *coinsBefore;
    }
    // A press that picked nothing up (the tray still settling) is tried again later.
    if (carry_ && carry_->frame == 0 && !contexts_.game().isPopMoving()) {
        carry_.reset();
    }
}

bool Bot::InPlay() {
    LevelContext& level = contexts_.level();
    return level.hasLevelStage() && level.levelStage().Stage == Stage::GameStage;
}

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

GameEntity* Bot::BestTrayPop() const {
    GameEntity* best = nullptr;
    for (GameEntity* pop : trayPops_.entities()) {
        if (best == nullptr || pop->popMultiplier().Value > best->popMultiplier().Value) {
            best = pop;
        }
    }
    return best;
}

std::optional<glm::vec3> Bot::ChooseTarget() {
    // The middle of the board sees the most traffic, so the chain has the most to catch.
    std::optional<glm::vec3> best;
    float best_distance = std::numeric_limits<float>::max();
    for (const GameEntity* ball : balls_.entities()) {
        const std::optional<glm::vec3> target = TargetAhead(*ball);
        if (!target) {
            continue;
        }
        const float distance = glm::length(glm::vec2(target->x, target->z));
        if (distance < best_distance) {
            best = target;
            best_distance = distance;
        }
    }
    return best;
}

std::optional<glm::vec3> Bot::TargetAhead(const GameEntity& ball) {
    const IGameConfig& config = *contexts_.config().gameConfig().value;
    const glm::vec3 position = ball.position().Value;
    glm::vec3 direction = ball.ballDirection().Direction;
    direction.y = 0.0F;
    if (glm::length(direction) <= kDirectionEpsilon) {
        return Placeable(position) ? std::optional<glm::vec3>(position) : std::nullopt;
    }
    direction = glm::normalize(direction);
    // Bands change the pace a little; the contact reach covers that.
    float ahead = config.BallSpeed() * kLeadSeconds;
    const std::optional<engine::SweepHit> bounce =
        engine_.physics().SphereSweep(position, config.BallSize() * 0.5F, direction, ahead, Blockers(config));
    if (bounce) {
        // The ball turns there; aim at the straight stretch before it.
        ahead = bounce->distance - kClearance;
    }
    if (ahead < config.BallSpeed() * kCarrySeconds) {
        return std::nullopt;  // it would be gone before the pop is down
    }
    const glm::vec3 target = position + direction * ahead;
    return Placeable(target) ? std::optional<glm::vec3>(target) : std::nullopt;
}

bool Bot::Placeable(glm::vec3 point) {
    const float half_width =
        LevelAdjustmentSystem::HalfWidthPerAspect * engine_.screen().aspect() - kClearance;
    const bool on_board =
        std::abs(point.x) <= half_width && point.z >= kNearestTargetZ &&
        point.z <= std::min(ProcessInputSystem::MaxCarryZ, BoardScene::kHalfLength - kClearance);
    if (!on_board) {
        return false;
    }
    const IGameConfig& config = *contexts_.config().gameConfig().value;
    const float radius = GameFormulas::PopSize(config, Registry::PopSizeLevel()) * 0.5F + kClearance;
    const glm::vec3 ground_point{point.x, 0.0F, point.z};
    return engine_.physics().SphereOverlap(ground_point, radius, Blockers(config),
                                           std::span<engine::Collider*>(overlaps_)) == 0;
}

glm::vec2 Bot::ToScreen(glm::vec3 world) const {
    const glm::vec3 screen = engine_.camera().WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

std::optional<std::int32_t> Bot::Coins() {
    DataContext& data = contexts_.data();
    return data.hasCurrency() ? std::optional<std::int32_t>(data.currency().Count) : std::nullopt;
}
