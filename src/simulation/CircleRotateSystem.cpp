#include "simulation/CircleRotateSystem.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "ecs/ContextExtension.h"
#include "engine/time/Time.h"
#include "generated/Contexts.h"

CircleRotateSystem::CircleRotateSystem(Contexts& contexts, const engine::Time& time)
    : _contexts(contexts),
      _group(contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Circle(), GameMatcher::CircleAngle())
                                          .NoneOf(GameMatcher::Destroyed()))),
      time_(time) {}

void CircleRotateSystem::Execute() {
    LevelContext& level = _contexts.level();
    if (!level.hasLevelStage() || level.levelStage().Stage != Stage::GameStage) {
        return;
    }
    const float dt = time_.deltaTime();
    _group.GetEntities(_entities);
    for (GameEntity* circle : _entities) {
        // In place and unwrapped: the angle itself is no event; the obstacles' places are.
        float& angle = circle->circleAngle().Value;
        angle += dt * circle->circleRotateSpeed().Value;

        // Read in place: moving the obstacles changes no circle's membership.
        const std::vector<GameEntity*>& obstacles =
            ContextExtension::GetCircleHolesWithIndex(_contexts.game(), circle->circle().Index);
        const std::int32_t count = circle->circleObstacleCount().Value;
        // A ring that claims no obstacles has no spacing to place any by.
        if (obstacles.empty() || count <= 0) {
            continue;
        }
        const float step = 360.0F / static_cast<float>(count);
        const glm::vec3 center = circle->position().Value;
        const float radius = circle->circleRange().Value;
        for (GameEntity* obstacle : obstacles) {
            const float theta =
                (angle + step * static_cast<float>(obstacle->obstacleCircleIndex().ObstacleIndex)) *
                std::numbers::pi_v<float> / 180.0F;
            obstacle->ReplacePosition(glm::vec3(center.x + radius * std::cos(theta), center.y,
                                                center.z + radius * std::sin(theta)));
        }
    }
}
