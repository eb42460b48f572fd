#pragma once

// The asset names of the sounds beyond a pop's own: each has its template.
inline constexpr const char* PurchaseSound = "PurchaseSound";
inline constexpr const char* LevelCompleteSound = "LevelCompleteSound";
inline constexpr const char* LevelFailSound = "LevelFailSound";
