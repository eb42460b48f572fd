#include "level/pieces/CircleBehaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/trigonometric.hpp>

#include "engine/scene/Transform.h"
#include "generated/GameEntity.h"

namespace {
constexpr float kArrowSize = 0.24F;
// Above the floor and the ring's track.
constexpr float kArrowLift = 0.012F;
}  // namespace

CircleBehaviour::CircleBehaviour(engine::Transform& circle, engine::Transform& turning,
                                 std::vector<engine::Transform*> arrows)
    : circle_(circle), turning_(turning), arrows_(std::move(arrows)) {}

void CircleBehaviour::Link(GameEntity& entity) {
    Bind(entity);
    Place(entity);
    const float diameter = 2.0F * entity.circleRange().Value;
    circle_.localScale(glm::vec3(diameter));
    // The angle grows from +x toward +z; a turn of -a about y points +z along the way it grows.
    const bool backwards = entity.hasCircleRotateSpeed() && entity.circleRotateSpeed().Value < 0.0F;
    const float size = diameter > 0.0F ? kArrowSize / diameter : 0.0F;
    for (std::size_t i = 0; i < arrows_.size(); ++i) {
        const float degrees = 360.0F * static_cast<float>(i) / static_cast<float>(arrows_.size());
        const float radians = glm::radians(degrees);
        engine::Transform& arrow = *arrows_[i];
        arrow.localPosition({0.5F * std::cos(radians), kArrowLift / std::max(diameter, 1e-4F),
                             0.5F * std::sin(radians)});
        arrow.localEulerAngles({0.0F, backwards ? 180.0F - degrees : -degrees, 0.0F});
        arrow.localScale({size, 0.01F, size * 0.45F});
    }
    Update();
}

void CircleBehaviour::Update() {
    const GameEntity* entity = linkedEntity();
    if (entity == nullptr || !entity->hasCircleAngle()) {
        return;
    }
    // The obstacles sit at the angle from +x toward +z, which a turn about y takes the other way.
    turning_.localEulerAngles({0.0F, -entity->circleAngle().Value, 0.0F});
}
