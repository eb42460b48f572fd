#include "core/LateUpdateSystems.h"

#include "generated/Contexts.h"
#include "generated/GameEventSystems.h"
#include "presentation/CameraOffsetSystem.h"

LateUpdateSystems::LateUpdateSystems(Contexts& contexts) : ecs::Feature("LateUpdateSystems") {
    Add<CameraOffsetSystem>(contexts);
    // A second instance of its own, so changes made just above reach the listeners this frame.
    Add<CameraOffsetEventSystem>(contexts);
}
