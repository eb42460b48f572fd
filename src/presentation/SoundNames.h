#pragma once

// The asset names of the sounds beyond a pop's own: each has its template. Short
// enough for a string's own room, so a sound entity's name allocates nothing.
inline constexpr const char* PurchaseSound = "PurchaseSound";
inline constexpr const char* LevelCompleteSound = "CompleteSound";
inline constexpr const char* LevelFailSound = "LevelFailSound";
