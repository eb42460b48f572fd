#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "ecs/catalogue/PanelType.h"

// Each panel is a Canvas object named after its type, in the order of the type's values.
inline constexpr std::array<std::string_view, 4> kPanelNames{"MainMenu", "PlayPanel", "LevelComplete",
                                                             "LevelFail"};

constexpr std::string_view PanelName(PanelType type) {
    return kPanelNames[static_cast<std::size_t>(type)];
}
