#include "presentation/SceneLimiterBehaviour.h"

#include <algorithm>

#include "engine/platform/Contract.h"
#include "engine/scene/Transform.h"
#include "generated/Contexts.h"

namespace {
// Half the board's width on a screen of aspect 1, and the half thickness of a side wall.
constexpr float kHalfWidthPerAspect = 4.5F;
constexpr float kSideGap = 0.05F;
constexpr float kNarrowestAspect = 9.0F / 16.0F;
}  // namespace

void SceneLimiterBehaviour::OnStart() {
    DataContext& data = contexts_.data();
    PC_ASSERT(data.hasScreenSize(),
              "SceneLimiterBehaviour started before ScreenSize was set in the Data context.");
    const glm::vec2 size = data.screenSize().Size;
    Fit(size.x / size.y);
}

void SceneLimiterBehaviour::Fit(float aspect) {
    // Never narrower than on the 9:16 screen the levels are laid out for: on a
    // narrower board the pieces by the sides would stand outside it.
    const float half_width = std::max(aspect, kNarrowestAspect) * kHalfWidthPerAspect;
    for (std::size_t i = 0; i < limits_.size(); ++i) {
        engine::Transform& limit = *limits_[i];
        if (i < 2) {
            glm::vec3 scale = limit.localScale();
            scale.x = half_width * 2.0F;
            limit.localScale(scale);
        } else {
            glm::vec3 position = limit.localPosition();
            position.x = i == 2 ? -(half_width + kSideGap) : half_width + kSideGap;
            limit.localPosition(position);
        }
    }
}
