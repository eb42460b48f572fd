#include "app/BoardProbe.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <glm/geometric.hpp>

#include "config/GameFormulas.h"
#include "config/IGameConfig.h"
#include "engine/Engine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SweepHit.h"
#include "generated/Contexts.h"
#include "input/ProcessInputSystem.h"
#include "level/LevelAdjustmentSystem.h"
#include "persistence/Registry.h"
#include "presentation/BoardScene.h"

namespace {

// The press, the holds and the release: the ball travels this long before the pop is down.
constexpr float kCarrySeconds =
    static_cast<float>(BoardProbe::kHoldFrames + 2) * engine::HeadlessBackend::kFrameSeconds;
// Room kept between a placed pop and the side limits, walls and obstacles.
constexpr float kClearance = 0.3F;
// The near end of the board is the tray's: pops go down beyond it.
constexpr float kNearestTargetZ = LevelAdjustmentSystem::TrayZ + 0.5F;
constexpr float kDirectionEpsilon = 1e-5F;

// What turns a ball aside and what a pop must keep clear of.
std::uint32_t Blockers(const IGameConfig& config) {
    return config.WallLayerMask() | config.ObstacleLayerMask();
}

}  // namespace

ecs::Group<GameEntity>& BoardProbe::LiveGroup(GameContext& game, const ecs::Matcher& component) {
    return game.GetGroup(GameMatcher::AllOf(component).NoneOf(GameMatcher::Destroyed()));
}

BoardProbe::BoardProbe(engine::Engine& engine, Contexts& contexts)
    : engine_(engine), contexts_(contexts), balls_(LiveGroup(contexts.game(), GameMatcher::Ball())) {}

BoardProbe::Area BoardProbe::DropArea() const {
    Area area;
    area.halfWidth = LevelAdjustmentSystem::HalfWidthPerAspect * engine_.screen().aspect() - kClearance;
    area.nearZ = kNearestTargetZ;
    area.farZ = std::min(ProcessInputSystem::MaxCarryZ, BoardScene::kHalfLength - kClearance);
    return area;
}

bool BoardProbe::Placeable(glm::vec3 point) {
    const Area area = DropArea();
    const bool on_board =
        std::abs(point.x) <= area.halfWidth && point.z >= area.nearZ && point.z <= area.farZ;
    if (!on_board) {
        return false;
    }
    const IGameConfig& config = *contexts_.config().gameConfig().value;
    const float radius = GameFormulas::PopSize(config, Registry::PopSizeLevel()) * 0.5F + kClearance;
    const glm::vec3 ground_point{point.x, 0.0F, point.z};
    return engine_.physics().SphereOverlap(ground_point, radius, Blockers(config),
                                           std::span<engine::Collider*>(overlaps_)) == 0;
}

std::optional<glm::vec3> BoardProbe::TargetAhead(const GameEntity& ball, float leadSeconds) {
    const IGameConfig& config = *contexts_.config().gameConfig().value;
    const glm::vec3 position = ball.position().Value;
    glm::vec3 direction = ball.ballDirection().Direction;
    direction.y = 0.0F;
    if (glm::length(direction) <= kDirectionEpsilon) {
        return Placeable(position) ? std::optional<glm::vec3>(position) : std::nullopt;
    }
    direction = glm::normalize(direction);
    // Bands change the pace a little; the contact reach covers that.
    float ahead = config.BallSpeed() * leadSeconds;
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
