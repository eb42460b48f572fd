/*
 * Collects data entities whose currency changed and writes each one's count to the registry,
 * skipping those that hold no currency when the batch is filtered.
 */
#include "ui/CurrencySaveSystem.h"

#include "generated/Contexts.h"
#include "persistence/Registry.h"

CurrencySaveSystem::CurrencySaveSystem(Contexts& contexts)
    : ReactiveSystem(contexts.data().CreateCollector(DataMatcher::Currency())) {}

bool CurrencySaveSystem::Filter(DataEntity& entity) {
    return entity.hasCurrency();
}

void CurrencySaveSystem::Execute(std::vector<DataEntity*>& entities) {
    for (DataEntity* entity : entities) {
        Registry::CoinCount(entity->currency().Count);
    }
}
