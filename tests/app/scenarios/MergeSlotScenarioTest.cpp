/*
 * Plays the main menu's merge pads through the headless game and checks what each gesture leaves
 * in the dump, the store and the scene. Where a test needs given slots, a script stores eight
 * numbers: -2 for a locked pad, -1 for an empty one, 0 or more for the level of the pop on it. A
 * step and the menu's opening then put those pops on their pads before a drag, tap or click
 * follows. Tables that change slots or coins build a new game for each row, while the green-pad
 * test keeps one drag alive through its rows.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/scenarios/MenuScenario.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace {

// Slot 1 and slot 3 hold level-2 pops, slot 4 a level-1 pop, slots 6 and 7 level-5 pops.
constexpr const char* Slots = R"({"store": {"MergeSlots": "-2,2,-2,2,1,-1,5,5"}})";
// Past the pads, on the open board.
constexpr int OffThePads = -1;

// One drag and its result. The slots list names all eight pads after the drop, so a row also shows
// that the pads it did not touch kept what they had.
struct Drop {
    const char* what;
    int from;
    int to;
    std::vector<int> slots;
    // Where the dragged pop, or the merged one, sits afterwards, with its colour and worth.
    int popSlot;
    // Listed apart from the slots because it is not simply the level: levels 1 to 3 have the
    // colour of their own number, but the level-6 pop made on pad 6 has colour 0.
    int colour;
    int multiplier;
    // Decides how many pops stay live, 4 instead of 5, and whether one merge effect or none must
    // be in the dump.
    bool merged;
};

// Two level-2 pops become one of level 3, worth 10 x 1.728 = 17.28 and so 17; two of level 5
// become one of level 6, worth 29.86 and so 29. A refused drop must leave the slots exactly as
// they were stored.
TEST(MergeSlotScenario, ADroppedSlotPopMergesMovesOrGoesBack) {
    // The shipped factor 1.2: a level-L pop is worth 10 x 1.2^L, truncated.
    const Drop drops[] = {
        {"two level-2 pops", 1, 3, {-2, -1, -2, 3, 1, -1, 5, 5}, 3, 3, 17, true},
        {"two level-5 pops", 7, 6, {-2, 2, -2, 2, 1, -1, 6, -1}, 6, 0, 29, true},
        {"onto a level-1 pop", 1, 4, {-2, 2, -2, 2, 1, -1, 5, 5}, 1, 2, 14, false},
        {"onto an empty pad", 1, 5, {-2, -1, -2, 2, 1, 2, 5, 5}, 5, 2, 14, false},
        {"onto a locked pad", 1, 0, {-2, 2, -2, 2, 1, -1, 5, 5}, 1, 2, 14, false},
        {"back onto its own pad", 4, 4, {-2, 2, -2, 2, 1, -1, 5, 5}, 4, 1, 12, false},
        {"past the pads", 1, OffThePads, {-2, 2, -2, 2, 1, -1, 5, 5}, 1, 2, 14, false},
    };
    for (const Drop& drop : drops) {
        SCOPED_TRACE(drop.what);
        MenuScenario menu("win", 1);
        menu.Play(Slots);
        menu.Step(1);
        nlohmann::json dump = menu.EnterMainMenu();
        // Slots 1, 3, 4, 6 and 7 hold pops. Five must be live before the drag, or the count after
        // it would not show a merge.
        ASSERT_EQ(Scenario::Live(dump, "PopMergeIndex").size(), 5U);

        dump = drop.to == OffThePads ? menu.DragSlot(drop.from, glm::vec2(0.0F, 3.4F))
                                     : menu.DragSlot(drop.from, drop.to);
        EXPECT_EQ(Scenario::Slots(dump), drop.slots);
        // Looked up by the pad it should end on. A merge that left an old pop alive beside the new
        // one would fail here, as the slot must have exactly one.
        const nlohmann::json pop = MenuScenario::SlotPopOf(dump, drop.popSlot);
        EXPECT_EQ(pop["PopToCarry"]["Value"], drop.colour);
        EXPECT_EQ(pop["PopMultiplier"]["Value"], drop.multiplier);
        const glm::vec2 pad = MenuScenario::Pad(drop.popSlot);
        EXPECT_LT(glm::distance(Scenario::PositionOf(pop), glm::vec3(pad.x, 0.2F, pad.y)), 1e-4F);
        EXPECT_EQ(Scenario::Live(dump, "PopMergeIndex").size(), drop.merged ? 4U : 5U);
        // Refused drops have to clear the drag state too: no pad still marked as accepting, no pop
        // still marked as moving.
        EXPECT_EQ(Scenario::Only(dump, "GreenMergeSlotIndex")["GreenMergeSlotIndex"]["Value"], -1);
        EXPECT_TRUE(Scenario::Live(dump, "MergePopMoving").empty());
        const std::vector<nlohmann::json> effects = Scenario::Live(dump, "ParticleColorIndex");
        ASSERT_EQ(effects.size(), drop.merged ? 1U : 0U);
        if (drop.merged) {
            EXPECT_EQ(effects.front()["Asset"]["Name"], "MergeParticle");
            // The effect's index is the level of the two pops that merged, one below the result: 3
            // - 1 = 2 on pad 3 and 6 - 1 = 5 on pad 6.
            EXPECT_EQ(effects.front()["ParticleColorIndex"]["Index"],
                      drop.slots[static_cast<std::size_t>(drop.popSlot)] - 1);
        }
        for (int slot = 0; slot < 8; ++slot) {
            EXPECT_EQ(menu.RimMaterial(slot), "MergeSlotNormal") << "slot " << slot;
        }
    }
}

// A single press on pad 3 starts the drag and the rows just move it on, with no release between
// them. Each row therefore also checks that the pad marked by the row before it loses its green.
TEST(MergeSlotScenario, TheAcceptingPadTurnsGreenWhileThePopIsHeldOverIt) {
    struct Over {
        int slot;
        int green;
    };
    // From slot 3 (level 2): an empty pad and a pad of its own level take it, its own pad
    // too; a pad of another level and a locked pad do not.
    const Over overs[] = {{5, 5}, {1, 1}, {3, 3}, {4, -1}, {0, -1}};
    MenuScenario menu("win", 1);
    menu.Play(Slots);
    menu.Step(1);
    menu.EnterMainMenu();
    // A pad's two board coordinates are the world's x and z; the pointer is put at height 0.
    const auto at = [](int slot) {
        const glm::vec2 pad = MenuScenario::Pad(slot);
        return nlohmann::json{pad.x, 0.0F, pad.y};
    };
    menu.Play(nlohmann::json{{"pointer", "down"}, {"world", at(3)}}.dump());
    for (const Over& over : overs) {
        const nlohmann::json dump =
            menu.Play(nlohmann::json{{"pointer", "hold"}, {"world", at(over.slot)}}.dump());
        EXPECT_EQ(Scenario::Only(dump, "GreenMergeSlotIndex")["GreenMergeSlotIndex"]["Value"], over.green)
            << "over slot " << over.slot;
        // The rims follow in the same frame's listeners.
        for (int slot = 0; slot < 8; ++slot) {
            EXPECT_EQ(menu.RimMaterial(slot), slot == over.green ? "MergeSlotGreen" : "MergeSlotNormal")
                << "over slot " << over.slot << ", rim " << slot;
        }
        // While held, the pop keeps its resting height of 0.2 but lies 0.2 further along z than
        // the pointer. Once dropped it rests on the pad without that offset.
        const glm::vec2 pad = MenuScenario::Pad(over.slot);
        EXPECT_LT(glm::distance(Scenario::PositionOf(MenuScenario::SlotPopOf(dump, 3)),
                                glm::vec3(pad.x, 0.2F, pad.y + 0.2F)),
                  1e-3F)
            << "the held pop floats just beyond the finger";
    }
    EXPECT_TRUE(menu.Object("MainMenu/AddBallButton").activeSelf() == false)
        << "the add-ball button steps aside while a pop is held";
    // Pad 0 is locked and takes no pop, so the button has to come back even when the drag ends in
    // a refusal.
    menu.Play(nlohmann::json{{"pointer", "up"}, {"world", at(0)}}.dump());
    EXPECT_TRUE(menu.Object("MainMenu/AddBallButton").activeSelf());
}

// The rows stand on both sides of the price: 2500 pays it exactly and leaves 0, 2499 is refused
// and nothing is taken, 9000 leaves 6500.
TEST(MergeSlotScenario, ATapOnALockedPadBuysItOnlyWithItsPriceInHand) {
    struct Purchase {
        std::int32_t coins;
        std::int32_t left;
        int slot0;
        bool locked;
    };
    // Pad 0 costs 2500.
    const Purchase purchases[] = {{2500, 0, -1, false}, {2499, 2499, -2, true}, {9000, 6500, -1, false}};
    for (const Purchase& purchase : purchases) {
        SCOPED_TRACE(purchase.coins);
        MenuScenario menu("win", 1);
        menu.Step(1);
        menu.EnterMainMenu();
        menu.SetCoins(purchase.coins);
        ASSERT_TRUE(menu.LockShown(0));
        const nlohmann::json dump = menu.TapSlot(0);
        EXPECT_EQ(Scenario::Slots(dump)[0], purchase.slot0);
        // The running game and the store hold the count separately, so the payment is checked in
        // both.
        EXPECT_EQ(Scenario::DataOf(dump, "Currency")["Count"], purchase.left);
        EXPECT_EQ(dump["store"]["CoinCount"], purchase.left);
        EXPECT_EQ(menu.LockShown(0), purchase.locked);
        EXPECT_TRUE(menu.LockShown(2)) << "only the tapped pad opens";
    }
}

}  // namespace

namespace {

// Tray pads are shown from pad 0 on, whichever slot a pop comes from: a pop in slot 1 alone shows
// pad 0, not pad 1.
TEST(MergeSlotScenario, ThePlayTrayShowsAPadUnderEachTrayPopCentredOnTheBoard) {
    struct Tray {
        const char* slots;
        // The values fit a shift of 0.35 for each of the three pads left hidden: none gives 0, two
        // give 0.7, three give 1.05.
        float x;
        std::vector<bool> shown;
    };
    // Pops in slots past the tray never reach the board.
    const Tray trays[] = {
        {"-2,0,-2,3,3,3,3,3", 0.7F, {true, false, false}},
        {"0,1,2,-1,-1,-1,-1,-1", 0.0F, {true, true, true}},
        {"-2,-1,-2,4,-1,-1,-1,-1", 1.05F, {false, false, false}},
    };
    for (const Tray& tray : trays) {
        SCOPED_TRACE(tray.slots);
        MenuScenario menu("win", 1);
        menu.Play(std::string(R"({"store": {"MergeSlots": ")") + tray.slots + "\"}}");
        menu.Step(1);
        menu.EnterMainMenu();
        EXPECT_FALSE(menu.Object("PlayTray").activeSelf());
        EXPECT_TRUE(menu.Object("MergeSlots").activeSelf());
        const nlohmann::json dump = menu.EnterPlay();
        EXPECT_FALSE(menu.Object("MergeSlots").activeSelf());
        EXPECT_TRUE(menu.Object("PlayTray").activeSelf());
        EXPECT_NEAR(menu.Object("PlayTray").transform().position().x, tray.x, 1e-6F);
        for (int pad = 0; pad < 3; ++pad) {
            EXPECT_EQ(menu.Object("PlayTray/PlayTraySlot" + std::to_string(pad)).activeSelf(),
                      tray.shown[static_cast<std::size_t>(pad)])
                << "pad " << pad;
        }
        // The pads shown must match the pops that can be carried, so the five level-3 pops past
        // the tray in the first row may not be counted.
        std::size_t pops = 0;
        for (bool shown : tray.shown) {
            pops += shown ? 1U : 0U;
        }
        EXPECT_EQ(Scenario::Live(dump, "PopToCarry").size(), pops);
    }
}

// Paying 2500 out of 3000 would leave 500, too little for the 3850 pop the next step asks for, so
// the count is raised to 3850. Buying the pop then brings it to 0, and the finger goes from 4 to 1
// to -1.
TEST(MergeSlotScenario, TheSlotPurchaseStepLeavesThePriceOfThePopItsNextStepBuys) {
    MenuScenario menu("win", 1);
    // A pop costs 3850 after five; pad 0 costs 2500.
    menu.Play(
        R"({"store": {"GameTutorial": true, "AddTutorial": true, "UpgradeTutorial": true, "AddedBallCount": 5}})");
    menu.Step(1);
    menu.SetCoins(3000);
    nlohmann::json dump = menu.EnterMainMenu();
    EXPECT_EQ(Scenario::Only(dump, "Finger")["Finger"]["Index"], 4);
    // The next level would carry the step where it cannot be done: it waits for the slot.
    EXPECT_EQ(dump["ui"]["buttons"]["MainMenu/NextLevelButton"], false);
    dump = menu.TapSlot(0);
    EXPECT_EQ(Scenario::Only(dump, "Finger")["Finger"]["Index"], 1);
    EXPECT_EQ(Scenario::DataOf(dump, "Currency")["Count"], 3850);
    EXPECT_EQ(Scenario::Slots(dump)[0], -1);
    EXPECT_FALSE(menu.LockShown(0));

    // The add-ball step can then be done, and play opens.
    dump = menu.Click("MainMenu/AddBallButton");
    EXPECT_EQ(Scenario::Only(dump, "Finger")["Finger"]["Index"], -1);
    EXPECT_EQ(Scenario::Slots(dump)[0], 0);
    EXPECT_EQ(Scenario::DataOf(dump, "Currency")["Count"], 0);
    EXPECT_TRUE(menu.Object("MainMenu/PlayButton").GetBehaviour<engine::Button>()->interactable());
}

TEST(MergeSlotScenario, APopStillHeldWhenPlayBeginsLeavesNothingBehindInTheNextMenu) {
    MenuScenario menu("win", 1);
    menu.Play(Slots);
    menu.Step(1);
    menu.EnterMainMenu();
    const glm::vec2 pad = MenuScenario::Pad(1);
    menu.Play(nlohmann::json{{"pointer", "down"}, {"world", {pad.x, 0.0F, pad.y}}}.dump());
    menu.Play(nlohmann::json{{"pointer", "hold"}, {"world", {0.0F, 0.0F, 1.0F}}}.dump());
    // Proves that the drag had really begun; without it the checks after the return to the menu
    // would pass trivially.
    ASSERT_FALSE(menu.Object("MainMenu/AddBallButton").activeSelf());
    menu.EnterPlay();
    // The release comes during play, after the menu that owned the drag has gone, and must not be
    // taken as a drop on a pad.
    menu.Play(R"({"pointer": "up", "screen": [540, 960]})");

    const nlohmann::json dump = menu.EnterMainMenu();
    EXPECT_EQ(Scenario::Slots(dump), (std::vector<int>{-2, 2, -2, 2, 1, -1, 5, 5}));
    EXPECT_TRUE(Scenario::Live(dump, "MergePopMoving").empty());
    EXPECT_EQ(Scenario::Live(dump, "PopMergeIndex").size(), 5U);
    EXPECT_TRUE(menu.Object("MainMenu/AddBallButton").activeSelf());
}

}  // namespace
