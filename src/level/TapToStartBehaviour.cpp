#include "level/TapToStartBehaviour.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

void TapToStartBehaviour::OnStart() {
    engine::Transform& target = transform();
    tweens_.Scale(target, target.localScale() * PulseScale, PulseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
