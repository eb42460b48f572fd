/*
 * Writes the level label from the stored number or a listener's number, adding 1 so that level 0
 * reads "Level 1".
 */
#include "ui/LevelTextBehaviour.h"

#include <string>

#include "engine/ui/Text.h"
#include "persistence/Registry.h"

void LevelTextBehaviour::OnEnable() {
    Show(Registry::LevelNo());
}

void LevelTextBehaviour::OnAnyLevelNumber(DataEntity& /*entity*/, std::int32_t number) {
    Show(number);
}

void LevelTextBehaviour::Show(std::int32_t number) {
    text.text("Level " + std::to_string(number + 1));
}
