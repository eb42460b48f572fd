/*
 * Lowers the single haptic timer while it is above 0, then leaves it: 0.01 left and a 0.016 frame
 * end at -0.006.
 */
#include "services/HapticTimerSystem.h"

#include "engine/time/Time.h"
#include "generated/Contexts.h"

HapticTimerSystem::HapticTimerSystem(Contexts& contexts, const engine::Time& time)
    : _contexts(contexts), time_(time) {}

void HapticTimerSystem::Execute() {
    HapticEntity* timer = _contexts.haptic().hapticTimerEntity();
    if (timer == nullptr || timer->hapticTimer().Timer <= 0.0F) {
        return;
    }
    timer->hapticTimer().Timer -= time_.deltaTime();
}
