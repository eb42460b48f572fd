#include "core/FixUpdateSystems.h"

#include "generated/Contexts.h"
#include "simulation/DelayedDestroySystem.h"

FixUpdateSystems::FixUpdateSystems(Contexts& contexts) : ecs::Feature("FixUpdateSystems") {
    Add<DelayedDestroySystem>(contexts);
}
