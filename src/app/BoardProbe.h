#pragma once

#include <array>
#include <optional>

#include <glm/vec3.hpp>

#include "ecs/framework/Group.h"

class Contexts;
class GameContext;
class GameEntity;

namespace ecs {
class Matcher;
}  // namespace ecs

namespace engine {
class Collider;
class Engine;
}  // namespace engine

// What a bot reads off the board to place a pop: where pops may go, whether a
// point is clear of walls and obstacles, and where a ball is about to pass.
class BoardProbe {
  public:
    // The part of the board a pop may be dropped on, less a margin at the sides.
    struct Area {
        float halfWidth = 0.0F;
        float nearZ = 0.0F;
        float farZ = 0.0F;
    };

    // Both must outlive the probe.
    BoardProbe(engine::Engine& engine, Contexts& contexts);

    [[nodiscard]] Area DropArea() const;
    // On the drop area and clear of walls and obstacles by a pop's radius and a margin.
    [[nodiscard]] bool Placeable(glm::vec3 point);
    // Where `ball` will be `leadSeconds` later on its straight path (short of its
    // next bounce), when that point is placeable and the ball gets there no sooner
    // than a carried pop does.
    [[nodiscard]] std::optional<glm::vec3> TargetAhead(const GameEntity& ball, float leadSeconds);
    // The live balls.
    [[nodiscard]] ecs::Group<GameEntity>& balls() { return balls_; }

    // The group of the entities with `component` that are not flagged destroyed.
    [[nodiscard]] static ecs::Group<GameEntity>& LiveGroup(GameContext& game, const ecs::Matcher& component);

    // Frames of holding between the press on the tray and the release on the board.
    static constexpr int kHoldFrames = 8;

  private:
    engine::Engine& engine_;
    Contexts& contexts_;
    ecs::Group<GameEntity>& balls_;
    std::array<engine::Collider*, 1> overlaps_{};
};
