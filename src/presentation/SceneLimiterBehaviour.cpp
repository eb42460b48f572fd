/*
 * Fits the side limits to the screen once at start. OnStart reduces the stored size to an aspect,
 * and Fit writes absolute values, so calling it again doesn't accumulate.
 */
#include "presentation/SceneLimiterBehaviour.h"

#include "engine/platform/Contract.h"
#include "engine/scene/Transform.h"
#include "generated/Contexts.h"
#include "presentation/BoardBounds.h"

namespace {
// The half thickness of a side wall.
constexpr float kSideGap = 0.05F;
}  // namespace

void SceneLimiterBehaviour::OnStart() {
    DataContext& data = contexts_.data();
    PC_ASSERT(data.hasScreenSize(),
              "SceneLimiterBehaviour started before ScreenSize was set in the Data context.");
    const glm::vec2 size = data.screenSize().Size;
    Fit(size.x / size.y);
}

void SceneLimiterBehaviour::Fit(float aspect) {
    const float half_width = BoardBounds({aspect, 1.0F}).halfWidth();
    for (std::size_t i = 0; i < limits_.size(); ++i) {
        engine::Transform& limit = *limits_[i];
        if (i < 2) {
            glm::vec3 scale = limit.localScale();
            scale.x = half_width * 2.0F;
            limit.localScale(scale);
        } else {
            glm::vec3 position = limit.localPosition();
            // The centre sits half a thickness outside the edge, leaving the inner face on it:
            // half_width 2.53125 (aspect 9/16) gives x = -2.58125 and 2.58125.
            position.x = i == 2 ? -(half_width + kSideGap) : half_width + kSideGap;
            limit.localPosition(position);
        }
    }
}
