#include "engine/backends/web/WebHaptics.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, pc_vibrate, (int milliseconds), {
    if (navigator.vibrate)
        navigator.vibrate(milliseconds);
});
// clang-format on

namespace engine {

namespace {

// A phone's motor has one strength: each preset becomes a length that feels alike.
int MillisecondsOf(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return 10;
        case HapticPreset::Success:
            return 60;
        case HapticPreset::Warning:
            return 90;
        case HapticPreset::Failure:
            return 150;
        case HapticPreset::LightImpact:
            return 15;
        case HapticPreset::MediumImpact:
            return 25;
        case HapticPreset::HeavyImpact:
            return 40;
        case HapticPreset::RigidImpact:
            return 12;
        case HapticPreset::SoftImpact:
            return 30;
    }
    return 0;
}

}  // namespace

void WebHaptics::Play(HapticPreset preset) {
    pc_vibrate(MillisecondsOf(preset));
}

}  // namespace engine
