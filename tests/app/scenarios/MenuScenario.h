#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "app/scenarios/Scenario.h"

namespace engine {
class SceneObject;
}

// A scenario level whose player goes to the main menu: slot pops dragged from pad to
// pad, taps on pads, clicks on the menu's controls by their object paths.
class MenuScenario : public Scenario {
  public:
    using Scenario::Scenario;

    // Enters the main menu and shows its panel; answers the dump once the slot pops can be picked.
    nlohmann::json EnterMainMenu();
    // Leaves the menu for play as the play button does; answers the dump a frame later.
    nlohmann::json EnterPlay();
    // The coins in hand (stored at once by the currency save).
    void SetCoins(std::int32_t coins);
    // Taps a control by its path ("MainMenu/PlayButton"); one that is hidden or does not
    // take taps fails the test. Answers the dump a frame later.
    nlohmann::json Click(const std::string& path);
    // Drags the pop of one pad to another, or to a board point, over frames of holding
    // and lets go.
    nlohmann::json DragSlot(int from, int to, int frames = 8);
    nlohmann::json DragSlot(int from, glm::vec2 to, int frames = 8);
    // A press and a release on a pad.
    nlohmann::json TapSlot(int slot);

    [[nodiscard]] static glm::vec2 Pad(int slot);
    [[nodiscard]] engine::SceneObject& Object(const std::string& path);
    [[nodiscard]] bool LockShown(int slot);
    [[nodiscard]] const std::string& RimMaterial(int slot);
    // The live slot pop of a slot in the dump; fails the test when there is not exactly one.
    static nlohmann::json SlotPopOf(const nlohmann::json& dump, int slot);
};
