#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "generated/DataComponents.h"

namespace engine {
class Text;
}

// "Level N" for the stored level, counted from 1, each time its panel is shown.
class LevelTextBehaviour final : public engine::Behaviour, public IAnyLevelNumberListener {
  public:
    explicit LevelTextBehaviour(engine::Text& levelText) : text(levelText) {}

    void OnEnable() override;
    // The same text for a zero-based level number; offered to the level-number
    // listeners, though the game refreshes the text only when it is shown.
    void OnAnyLevelNumber(DataEntity& entity, std::int32_t number) override;

  private:
    void Show(std::int32_t number);

    engine::Text& text;
};
