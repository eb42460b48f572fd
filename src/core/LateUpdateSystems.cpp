#include "core/LateUpdateSystems.h"

#include "generated/Contexts.h"
#include "generated/GameEventSystems.h"

LateUpdateSystems::LateUpdateSystems(Contexts& contexts) : ecs::Feature("LateUpdateSystems") {
    Add<CameraOffsetEventSystem>(contexts);
}
