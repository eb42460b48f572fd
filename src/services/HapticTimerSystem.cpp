#include "services/HapticTimerSystem.h"

#include "engine/Engine.h"
#include "generated/Contexts.h"

HapticTimerSystem::HapticTimerSystem(Contexts& contexts) : _contexts(contexts) {}

void HapticTimerSystem::Execute() {
    HapticEntity* timer = _contexts.haptic().hapticTimerEntity();
    if (timer == nullptr || timer->hapticTimer().Timer <= 0.0F) {
        return;
    }
    timer->hapticTimer().Timer -= engine::Engine::Current().time().deltaTime();
}
