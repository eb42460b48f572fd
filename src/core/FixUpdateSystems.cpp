/*
 * Builds the fixed-step pipeline with a single system, DelayedDestroySystem, handing it the
 * contexts and the engine's time service.
 */
#include "core/FixUpdateSystems.h"

#include "core/GameWorld.h"
#include "generated/Contexts.h"
#include "simulation/DelayedDestroySystem.h"

FixUpdateSystems::FixUpdateSystems(GameWorld& world) : ecs::Feature("FixUpdateSystems") {
    Contexts& contexts = world.contexts();
    engine::Engine& engine = world.engine();
    Add<DelayedDestroySystem>(contexts, engine.time());
}
