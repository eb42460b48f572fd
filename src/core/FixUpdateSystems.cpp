#include "core/FixUpdateSystems.h"

#include "generated/Contexts.h"

FixUpdateSystems::FixUpdateSystems(Contexts& /*contexts*/) : ecs::Feature("FixUpdateSystems") {}
