#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The level stage: the main switch that construction, panels, merge slots,
// input rules and analytics react to.
enum class Stage : std::int32_t {
    MainMenu = 0,
    GameStage = 1,
    LevelEnd = 2,
    Restart = 3,
    FinishComplete = 4,
    FinishFail = 5,
};

// The stages' names, in the order of their values.
inline constexpr std::array<std::string_view, 6> kStageNames{"MainMenu", "GameStage",      "LevelEnd",
                                                             "Restart",  "FinishComplete", "FinishFail"};
