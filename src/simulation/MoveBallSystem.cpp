#include "simulation/MoveBallSystem.h"

#include <limits>
#include <span>

#include <glm/geometric.hpp>

#include "config/IGameConfig.h"
#include "ecs/ContextExtension.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "generated/Contexts.h"

namespace {

constexpr float Epsilon = 1e-5F;

glm::vec3 NormalisedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > Epsilon ? v / length : glm::vec3(0.0F);
}

// The contact normal in the board plane, unit length or zero.
glm::vec3 FlatNormal(const engine::SweepHit& hit) {
    return NormalisedOrZero(glm::vec3(hit.normal.x, 0.0F, hit.normal.z));
}

// Moving away from the surface, or along it. A normal without a horizontal part
// stands for no side at all.
bool IsLeaving(const glm::vec3& direction, const glm::vec3& flatNormal) {
    return flatNormal != glm::vec3(0.0F) && glm::dot(direction, flatNormal) >= 0.0F;
}

// The side of the touched collider that the ball is on now. A contact of the sweep
// from behind lies behind the centre when it is under half a ball along: on a
// corner the ball has already passed, its normal faces another way than the side
// the ball leaves, so that side is taken where the centre is.
glm::vec3 SideAtCentre(const engine::SweepHit& hit, const glm::vec3& centre, float radius) {
    if (hit.distance >= radius) {
        return FlatNormal(hit);
    }
    const engine::ColliderShape::SurfacePoint here = hit.collider->ClosestSurfacePoint(centre);
    return NormalisedOrZero(glm::vec3(here.normal.x, 0.0F, here.normal.z));
}

}  // namespace

MoveBallSystem::MoveBallSystem(Contexts& contexts, engine::PhysicsWorld& physics, const engine::Time& time)
    : _contexts(contexts),
      physics_(physics),
      time_(time),
      _group(
          contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Ball()).NoneOf(GameMatcher::Destroyed()))),
      _bands(contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Band(), GameMatcher::Collider()))) {}

const IGameConfig& MoveBallSystem::Config() {
    return *_contexts.config().gameConfig().value;
}

void MoveBallSystem::Execute() {
    const IGameConfig& config = Config();
    const float radius = config.BallSize() * 0.5F;
    const float step = config.BallSpeed() * time_.deltaTime();
    _group.GetEntities(_entities);
    for (GameEntity* ball : _entities) {
        const float factor = SpeedFactor(ball->position().Value, radius, config.BandLayerMask());
        MoveBall(*ball, step * factor);
    }
}

float MoveBallSystem::SpeedFactor(const glm::vec3& center, float radius, std::uint32_t bandMask) {
    // The level's few bands are tested one by one, as the overlap query would test
    // the band-layer colliders it finds: a band-layer collider without a band entity
    // changes nothing either way.
    int net = 0;
    int counted = 0;
    for (GameEntity* band : _bands.entities()) {
        if (counted == BandBufferSize) {
            break;
        }
        engine::Collider* collider = band->collider().Value;
        if (collider != nullptr && physics_.SphereTouches(*collider, center, radius, bandMask)) {
            net += band->band().Fast ? 1 : -1;
            ++counted;
        }
    }
    if (net > 0) {
        return 1.5F;
    }
    return net < 0 ? 0.75F : 1.0F;
}

void MoveBallSystem::MoveBall(GameEntity& entity, float dist) {
    for (int bounce = 0; dist > 0.0F; ++bounce) {
        if (bounce == MaxBouncesPerStep) {
            return;
        }
        std::optional<MoveData> wall;
        std::optional<MoveData> obstacle;
        SweepWallsAndObstacles(entity, dist, wall, obstacle);
        if (wall && obstacle) {
            // A larger rest means a shorter way to the contact; a tie goes to the obstacle.
            if (wall->RestDist > obstacle->RestDist) {
                ApplyWall(entity, *wall, true);
                dist = wall->RestDist;
            } else {
                ApplyObstacle(entity, *obstacle);
                dist = obstacle->RestDist;
            }
        } else if (wall) {
            ApplyWall(entity, *wall, _contexts.data().isFirstInput());
            dist = wall->RestDist;
        } else if (obstacle) {
            ApplyObstacle(entity, *obstacle);
            dist = obstacle->RestDist;
        } else {
            entity.ReplacePosition(entity.position().Value + entity.ballDirection().Direction * dist);
            return;
        }
    }
}

// Part of the system's designed interface; the ball moves with SweepWallsAndObstacles,
// which sweeps both layers at once, so nothing calls these two.
std::optional<MoveBallSystem::MoveData> MoveBallSystem::CheckForWall(GameEntity& entity, float dist) {
    return Sweep(entity, dist, Config().WallLayerMask());
}

std::optional<MoveBallSystem::MoveData> MoveBallSystem::CheckForObstacle(GameEntity& entity, float dist) {
    return Sweep(entity, dist, Config().ObstacleLayerMask());
}

void MoveBallSystem::SweepWallsAndObstacles(GameEntity& entity, float dist, std::optional<MoveData>& wall,
                                            std::optional<MoveData>& obstacle) {
    const IGameConfig& config = Config();
    const std::array<std::uint32_t, 2> masks{config.WallLayerMask(), config.ObstacleLayerMask()};
    std::array<std::optional<engine::SweepHit>, 2> hits;
    if (!SweepFromBehind(entity, dist, masks, hits)) {
        return;
    }
    wall = Resolve(entity, dist, hits[0], masks[0]);
    obstacle = Resolve(entity, dist, hits[1], masks[1]);
}

std::optional<MoveBallSystem::MoveData> MoveBallSystem::Sweep(GameEntity& entity, float dist,
                                                              std::uint32_t layerMask) {
    std::array<std::optional<engine::SweepHit>, 1> hit;
    if (!SweepFromBehind(entity, dist, std::span<const std::uint32_t>(&layerMask, 1), hit)) {
        return std::nullopt;
    }
    return Resolve(entity, dist, hit[0], layerMask);
}

bool MoveBallSystem::SweepFromBehind(GameEntity& entity, float dist, std::span<const std::uint32_t> masks,
                                     std::span<std::optional<engine::SweepHit>> hits) {
    const glm::vec3 p = entity.position().Value;
    const glm::vec3 d = entity.ballDirection().Direction;
    const float r = Config().BallSize() * 0.5F;
    // A ball without a direction, or without a size, cannot sweep; it meets nothing.
    if (glm::length(d) <= 0.0F || !(r > 0.0F)) {
        return false;
    }
    // Starting half a ball behind the centre finds a contact the ball already grazes.
    physics_.SphereSweep(p - d * r, r, d, r + dist, masks, hits);
    return true;
}

std::optional<MoveBallSystem::MoveData> MoveBallSystem::Resolve(GameEntity& entity, float dist,
                                                                std::optional<engine::SweepHit> hit,
                                                                std::uint32_t layerMask) {
    const glm::vec3 p = entity.position().Value;
    const glm::vec3 d = entity.ballDirection().Direction;
    const float r = Config().BallSize() * 0.5F;
    if (hit && IsLeaving(d, SideAtCentre(*hit, p, r))) {
        // A side the ball is moving away from is one it just bounced off: reflecting
        // it back into that side would pin it there. Look ahead of the centre instead.
        hit = physics_.SphereSweep(p, r, d, dist, layerMask);
        if (hit && IsLeaving(d, FlatNormal(*hit))) {
            hit.reset();
        }
    }
    if (!hit) {
        return std::nullopt;
    }
    const glm::vec3 n = FlatNormal(*hit);
    MoveData move;
    move.NewDirection = NormalisedOrZero(d - 2.0F * glm::dot(d, n) * n);
    move.FinalPoint = hit->point + n * r;
    move.RestDist = dist - glm::length(move.FinalPoint - p);
    move.Collider = hit->collider;
    move.HitPoint = hit->point;
    return move;
}

void MoveBallSystem::Apply(GameEntity& ball, const MoveData& move) {
    ball.ReplacePosition(move.FinalPoint);
    // Written in place: a turn of direction is no event.
    ball.ballDirection().Direction = move.NewDirection;
}

void MoveBallSystem::ApplyWall(GameEntity& ball, const MoveData& move, bool countsAgainstWall) {
    Apply(ball, move);
    if (!countsAgainstWall) {
        return;
    }
    GameEntity* wall = ContextExtension::GetEntityWithCollider(_contexts.game(), move.Collider);
    if (wall != nullptr && wall->hasWall() && wall->wall().Breakable) {
        const std::int32_t count = wall->wall().BreakCount;
        wall->ReplaceWall(true, count > std::numeric_limits<std::int32_t>::min() ? count - 1 : count);
    }
}

void MoveBallSystem::ApplyObstacle(GameEntity& ball, const MoveData& move) {
    // An obstacle-layer collider that belongs to no entity still bounces the ball.
    if (GameEntity* obstacle = ContextExtension::GetEntityWithCollider(_contexts.game(), move.Collider)) {
        obstacle->ReplaceObstacleHit(move.HitPoint);
    }
    Apply(ball, move);
}
