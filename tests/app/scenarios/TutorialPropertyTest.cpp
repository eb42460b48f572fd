/*
 * Checks over many random stored states that the tutorial never leaves a player stuck in the main
 * menu. Each round draws a state, loads it into a new game, and follows the showing steps with
 * DoTheStep until Finger turns negative. Play must then be open, if need be after moving a pop
 * onto the tray, and clicking it must lead to the game stage.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenarios/MenuScenario.h"
#include "ui/MergeSlotsScene.h"

namespace {

constexpr int kStates = 300;

// The index of the showing step; the test takes a negative one to mean that no step shows.
int Finger(const nlohmann::json& dump) {
    return Scenario::Only(dump, "Finger")["Finger"]["Index"];
}

// A button can be listed and still not be pressable, so its value must be true as well. The
// contains check comes first because reading a missing key of a const object is undefined.
bool Takes(const nlohmann::json& dump, const std::string& path) {
    return dump["ui"]["buttons"].contains(path) && dump["ui"]["buttons"][path] == true;
}

// Stored progress as play can leave it after a level: the first placement made, the
// pads of slots 0 and 2 perhaps still locked (no other pad ever is), at least one pop.
nlohmann::json StoredState(std::mt19937& random) {
    // Both ends are included, so pick(0, 7) reaches all eight coin amounts.
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::array<int, 8> slots{};
    do {
        for (int slot = 0; slot < 8; ++slot) {
            // -2 is a locked pad, -1 an open empty one, and 0 to 3 the level of a pop.
            slots[static_cast<std::size_t>(slot)] = pick(slot == 0 || slot == 2 ? -2 : -1, 3);
        }
    } while (std::all_of(slots.begin(), slots.end(), [](int level) { return level < 0; }));
    std::ostringstream text;
    for (const int level : slots) {
        text << level << ',';
    }
    const std::array<std::int32_t, 8> coins{0, 40, 100, 149, 450, 2999, 3000, 250000};
    return {{"GameTutorial", true},
            {"AddTutorial", pick(0, 1) == 1},
            {"MergeTutorial", pick(0, 1) == 1},
            {"UpgradeTutorial", pick(0, 1) == 1},
            {"CoinCount", coins[static_cast<std::size_t>(pick(0, 7))]},
            {"AddedBallCount", pick(0, 6)},
            {"MultiplierLevel", pick(0, 2)},
            {"LevelNo", pick(0, 2)},
            {"MergeSlots", text.str()}};
}

// Does what the showing step asks, as a player following the hand would; answers false
// when the step offers nothing that could be done.
bool DoTheStep(MenuScenario& menu, const nlohmann::json& dump) {
    const std::vector<int> slots = Scenario::Slots(dump);
    switch (Finger(dump)) {
        case 1:
            if (!Takes(dump, "MainMenu/AddBallButton")) {
                return false;
            }
            menu.Click("MainMenu/AddBallButton");
            return true;
        case 2:
            for (int from = 0; from < 8; ++from) {
                for (int to = 0; to < 8; ++to) {
                    // The >= 0 test keeps two empty pads from passing as a pair. With slots
                    // 1,-1,0,-1,0 the first match is from 2 to 4.
                    if (from != to && slots[static_cast<std::size_t>(from)] >= 0 &&
                        slots[static_cast<std::size_t>(from)] == slots[static_cast<std::size_t>(to)]) {
                        menu.DragSlot(from, to);
                        return true;
                    }
                }
            }
            return false;
        case 3:
            if (!Takes(dump, "MainMenu/Upgrades/Upgrade0/Buy")) {
                return false;
            }
            menu.Click("MainMenu/Upgrades/Upgrade0/Buy");
            return true;
        case 4: {
            const std::int32_t coins = Scenario::DataOf(dump, "Currency")["Count"];
            for (int slot = 0; slot < 8; ++slot) {
                // Having exactly the price is enough to open the pad.
                if (slots[static_cast<std::size_t>(slot)] == -2 &&
                    coins >= MergeSlotsScene::kPrices[static_cast<std::size_t>(slot)]) {
                    menu.TapSlot(slot);
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
    }
}

TEST(TutorialProperty, EveryStepThatShowsCanBeFinishedAndPlayThenOpens) {
    // The fixed seed repeats the same states on each run with the same standard library; the trace
    // below prints the state itself, so a failing one can be replayed without the generator.
    std::mt19937 random(20270104U);
    for (int state = 0; state < kStates; ++state) {
        const nlohmann::json stored = StoredState(random);
        SCOPED_TRACE(stored.dump());
        MenuScenario menu("win", 1);
        menu.Play(nlohmann::json{{"store", stored}}.dump());
        menu.Step(1);
        nlohmann::json dump = menu.EnterMainMenu();
        // Each step leads to another or to none; five steps are all there are.
        for (int steps = 0; steps < 5 && Finger(dump) >= 0; ++steps) {
            const int step = Finger(dump);
            ASSERT_TRUE(DoTheStep(menu, dump)) << "step " << step << " offers nothing to do";
            dump = menu.Step(1);
            // Doing a step once must end it, even if the same action could be done again.
            ASSERT_NE(Finger(dump), step) << "doing step " << step << " did not end it";
        }
        // A chain still showing a step after five rounds leaves the loop and fails here.
        ASSERT_LT(Finger(dump), 0);

        if (!Takes(dump, "MainMenu/PlayButton")) {
            // An empty tray: a pop dragged onto the tray's open pad fills it.
            const std::vector<int> slots = Scenario::Slots(dump);
            // With Play closed the tray, slots 0 to 2, is taken to hold no pop, so the search
            // starts at slot 3. A pop found at begin() + 4 is dragged from slot 4 to slot 1.
            const auto pop = std::find_if(slots.begin() + 3, slots.end(), [](int level) { return level >= 0; });
            ASSERT_NE(pop, slots.end()) << "no pop left to play with";
            // StoredState never locks slot 1, so it must be open and empty to receive the pop.
            ASSERT_EQ(slots[1], -1);
            dump = menu.DragSlot(static_cast<int>(pop - slots.begin()), 1);
            dump = menu.Step(1);
        }
        ASSERT_TRUE(Takes(dump, "MainMenu/PlayButton"));
        EXPECT_EQ(menu.Click("MainMenu/PlayButton")["stage"], "GameStage");
    }
}

}  // namespace
