#include "level/TapToStartBehaviour.h"

#include "engine/Engine.h"
#include "engine/scene/Transform.h"

void TapToStartBehaviour::OnStart() {
    engine::Transform& target = transform();
    engine::Engine::Current()
        .tweens()
        .Scale(target, target.localScale() * PulseScale, PulseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
