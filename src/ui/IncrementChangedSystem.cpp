/*
 * Collects UI entities whose incremental button changed, keeps those that still have the
 * component, and does nothing with the batch.
 */
#include "ui/IncrementChangedSystem.h"

#include "generated/Contexts.h"

IncrementChangedSystem::IncrementChangedSystem(Contexts& contexts)
    : ReactiveSystem(contexts.uI().CreateCollector(UIMatcher::IncrementalButton())) {}

bool IncrementChangedSystem::Filter(UIEntity& entity) {
    return entity.hasIncrementalButton();
}

void IncrementChangedSystem::Execute(std::vector<UIEntity*>& /*entities*/) {}
