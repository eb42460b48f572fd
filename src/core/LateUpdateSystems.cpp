#include "core/LateUpdateSystems.h"

#include "core/GameWorld.h"
#include "generated/Contexts.h"
#include "generated/GameEventSystems.h"
#include "presentation/CameraOffsetSystem.h"

LateUpdateSystems::LateUpdateSystems(GameWorld& world) : ecs::Feature("LateUpdateSystems") {
    Contexts& contexts = world.contexts();
    Add<CameraOffsetSystem>(contexts);
    // A second instance of its own, so changes made just above reach the listeners this frame.
    Add<CameraOffsetEventSystem>(contexts);
}
