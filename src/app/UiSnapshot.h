#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Canvas;
}

// What the user interface shows, for the driver's dump: the open panel (or null),
// every active text with its string, every active button with whether it takes
// taps and every active toggle with that and its state, each keyed by its path
// below the canvas. A path that repeats gets "#2", "#3" ... in drawing order.
//
//   {"panel": "MainMenu", "texts": {"MainMenu/CoinText": "120"},
//    "buttons": {"MainMenu/PlayButton": true},
//    "toggles": {"Settings/SoundSwitch": {"interactable": true, "on": false}}}
class UiSnapshot {
  public:
    UiSnapshot() = delete;

    [[nodiscard]] static nlohmann::json Take(const engine::Canvas& canvas);
};
