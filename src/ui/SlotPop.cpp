/*
 * Builds the Game entity of a slot's pop from its merge level, fixing its worth from the config
 * and the stored multiplier upgrade at creation.
 */
#include "ui/SlotPop.h"

#include "config/GameFormulas.h"
#include "generated/Contexts.h"
#include "persistence/Registry.h"

GameEntity& SlotPop::Create(Contexts& contexts, int slot, std::int32_t mergeLevel, const glm::vec3& anchor) {
    GameEntity& pop = *contexts.game().CreateEntity();
    // Colours repeat every six levels: level 7 takes colour 1, while its multiplier still uses 7.
    pop.AddPopToCarry(mergeLevel % kColours);
    pop.AddPopMultiplier(Multiplier(*contexts.config().gameConfig().value, mergeLevel));
    pop.AddPosition(glm::vec3(anchor.x, kHeight, anchor.z));
    pop.AddPopMergeIndex(slot);
    pop.AddScale(glm::vec3(kScale));
    pop.AddAsset(kAsset);
    return pop;
}

std::int32_t SlotPop::Multiplier(const IGameConfig& config, std::int32_t mergeLevel) {
    return GameFormulas::PopMultiplier(
        GameFormulas::MultiplicationFactor(config, Registry::MultiplierLevel()), mergeLevel);
}
