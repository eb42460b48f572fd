#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "ecs/framework/Group.h"
#include "ecs/framework/Systems.h"
#include "engine/physics/SweepHit.h"

class Contexts;
class GameEntity;
class IGameConfig;

namespace engine {
class Collider;
class PhysicsWorld;
class Time;
}  // namespace engine

// Moves every live ball along its direction at the ball speed, faster or slower
// over bands, bouncing off walls and obstacles with the rest of the frame's
// travel carried over each bounce. Runs in every stage.
class MoveBallSystem final : public ecs::IExecuteSystem {
  public:
    // One sweep that touched something.
    struct MoveData {
        glm::vec3 NewDirection{0.0F};  // unit length or zero
        float RestDist = 0.0F;         // travel left once the ball sits at FinalPoint
        glm::vec3 FinalPoint{0.0F};    // ball centre after the bounce
        engine::Collider* Collider = nullptr;
        glm::vec3 HitPoint{0.0F};  // contact point as the sweep reported it
    };

    // A ball wedged between colliders could bounce for ever; past this many
    // bounces in one step the rest of its travel is dropped.
    static constexpr int MaxBouncesPerStep = 32;
    // At most this many bands under a ball count towards its speed.
    static constexpr int BandBufferSize = 8;

    MoveBallSystem(Contexts& contexts, engine::PhysicsWorld& physics, const engine::Time& time);

    // One frame of movement for all live balls, in group order.
    void Execute() override;
    // Moves one ball by dist, bouncing as needed; nothing when dist is not above 0.
    void MoveBall(GameEntity& entity, float dist);
    // One sweep against walls or obstacles from the ball's current state.
    [[nodiscard]] std::optional<MoveData> CheckForWall(GameEntity& entity, float dist);
    [[nodiscard]] std::optional<MoveData> CheckForObstacle(GameEntity& entity, float dist);

    // Both sweeps of one pass, from the same ball state, in one walk of the physics world.
    void SweepWallsAndObstacles(GameEntity& entity, float dist, std::optional<MoveData>& wall,
                                std::optional<MoveData>& obstacle);

  private:
    [[nodiscard]] std::optional<MoveData> Sweep(GameEntity& entity, float dist, std::uint32_t layerMask);
    // The nearest contact per mask of the sphere swept from half a ball behind the
    // centre; false when the ball cannot sweep.
    bool SweepFromBehind(GameEntity& entity, float dist, std::span<const std::uint32_t> masks,
                         std::span<std::optional<engine::SweepHit>> hits);
    // The move for one mask's contact, looking ahead of the centre instead when the
    // ball is leaving the side it touched.
    [[nodiscard]] std::optional<MoveData> Resolve(GameEntity& entity, float dist,
                                                  std::optional<engine::SweepHit> hit,
                                                  std::uint32_t layerMask);
    // 1.5 over more fast than slow bands, 0.75 over more slow than fast ones, else 1.
    [[nodiscard]] float SpeedFactor(const glm::vec3& center, float radius, std::uint32_t bandMask);
    void ApplyWall(GameEntity& ball, const MoveData& move, bool countsAgainstWall);
    void ApplyObstacle(GameEntity& ball, const MoveData& move);
    static void Apply(GameEntity& ball, const MoveData& move);
    [[nodiscard]] const IGameConfig& Config();

    Contexts& _contexts;
    engine::PhysicsWorld& physics_;
    const engine::Time& time_;
    ecs::Group<GameEntity>& _group;
    std::vector<GameEntity*> _entities;
    // Bands with their colliders: the only candidates of the speed factor.
    ecs::Group<GameEntity>& _bands;
};
