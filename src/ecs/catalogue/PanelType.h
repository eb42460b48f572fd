#pragma once

#include <cstdint>

// The user-interface panels that follow the level stage.
enum class PanelType : std::int32_t {
    MainMenu = 0,
    PlayPanel = 1,
    LevelComplete = 2,
    LevelFail = 3,
};
