/*
 * Starts one endless yoyo tween on the object's scale, read once at the start: 0.5 swings between
 * 0.5 and 0.6.
 */
#include "level/TapToStartBehaviour.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TransformTweens.h"
#include "engine/tween/TweenManager.h"

void TapToStartBehaviour::OnStart() {
    engine::Transform& target = transform();
    engine::TransformTweens::Scale(tweens_, target, target.localScale() * PulseScale, PulseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
