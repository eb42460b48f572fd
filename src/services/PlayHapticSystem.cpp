/*
 * Gates haptic requests through one timer entity shared by the whole batch. With the timer at 0
 * and three requests in a frame, the first sets it to 0.2 and the other two are dropped. This code
 * only opens the window; the countdown happens elsewhere.
 */
#include "services/PlayHapticSystem.h"

#include "engine/services/IHaptics.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"

PlayHapticSystem::PlayHapticSystem(Contexts& contexts, engine::IHaptics& haptics)
    : ReactiveSystem(contexts.haptic().CreateCollector(HapticMatcher::HapticRequest())),
      _contexts(contexts),
      haptics_(haptics) {}

bool PlayHapticSystem::Filter(HapticEntity& entity) {
    return entity.hasHapticRequest();
}

void PlayHapticSystem::Execute(std::vector<HapticEntity*>& entities) {
    HapticContext& haptic = _contexts.haptic();
    HapticEntity* timer = haptic.hapticTimerEntity();
    for (HapticEntity* request : entities) {
        if (timer == nullptr) {
            // Created at 0 so that the very first request finds the window free.
            timer = haptic.SetHapticTimer(0.0F);
        }
        float& left = timer->hapticTimer().Timer;
        if (left <= 0.0F) {
            if (Registry::VibrationOn()) {
                haptics_.Play(request->hapticRequest().Preset);
            }
            // The window opens even when vibration is off, so switching it on mid-burst changes nothing.
            left = RateLimit;
        }
        request->isDestroyed(true);
    }
}
