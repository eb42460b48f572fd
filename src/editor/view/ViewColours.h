#pragma once

#include <imgui.h>

// The colours the editor's windows share: findings as the game weighs them.
namespace view_colours {

inline constexpr ImU32 Problem = IM_COL32(240, 70, 60, 255);   // the game would refuse it
inline constexpr ImU32 Warning = IM_COL32(250, 170, 40, 255);  // played as it is
inline constexpr ImU32 Selected = IM_COL32(255, 220, 60, 255);

}  // namespace view_colours
