/*
 * Holds the game still in the middle of a drag, lets the pointer go meanwhile and plays on,
 * checking that the pop returns to where it came from and can be dragged again. Each test runs
 * once for every entry of PauseKinds, in a new game, calling the entry's begin and, in the two
 * drag tests, its end. Those two also capture the error output and expect no "failed" in it.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/scenarios/MenuScenario.h"
#include "engine/backends/headless/HeadlessBackend.h"

namespace {

// Every way a game comes to stand still while the pointer is held; each also ends it.
struct PauseKind {
    const char* what;
    std::function<void(Scenario&)> begin;
    std::function<void(Scenario&)> end;
};

void PressEscape(Scenario& game) {
    game.Play(R"({"key": "Escape"})");
}

void LoseFocus(Scenario& game) {
    // A hidden browser page reports the same loss of focus as a window left for another.
    game.game().backend().Queue({.focusLost = true});
    game.Step(1);
}

void RegainFocus(Scenario& game) {
    game.game().backend().Queue({.focusGained = true});
    game.Step(1);
}

// Escape is its own opposite, a second press resuming the game, while a lost focus is ended by a
// different event.
const std::vector<PauseKind>& PauseKinds() {
    static const std::vector<PauseKind> kinds{
        {"Escape", PressEscape, PressEscape},
        {"focus lost", LoseFocus, RegainFocus},
    };
    return kinds;
}

// The second board coordinate becomes the world's z, and the height is 0.
nlohmann::json PointerAt(const char* phase, glm::vec2 board) {
    return {{"pointer", phase}, {"world", {board.x, 0.0F, board.y}}};
}

TEST(PauseScenario, APauseMidDragSendsTheSlotPopBackAndTheNextDragWorks) {
    for (const PauseKind& kind : PauseKinds()) {
        SCOPED_TRACE(kind.what);
        // The block below closes before the output is read, so messages written while the game is
        // torn down are searched too.
        testing::internal::CaptureStderr();
        {
            MenuScenario menu("win", 1);
            menu.Play(R"({"store": {"MergeSlots": "1,0,-2,-1,-1,-1,-1,-1"}})");
            menu.Step(1);
            menu.EnterMainMenu();
            menu.Play(PointerAt("down", MenuScenario::Pad(0)).dump());
            // Pad 5 is empty and would accept the pop, so a release counted by mistake would show
            // as level 1 in slot 5 and -1 in slot 0.
            menu.Play(PointerAt("hold", MenuScenario::Pad(5)).dump());
            kind.begin(menu);
            // Let go over an empty pad while the game stands still: the drop does not count.
            menu.Play(PointerAt("up", MenuScenario::Pad(5)).dump());
            kind.end(menu);
            nlohmann::json dump = menu.Step(2);
            EXPECT_TRUE(menu.game().runner().paused() == false);
            EXPECT_TRUE(Scenario::Live(dump, "MergePopMoving").empty());
            EXPECT_EQ(Scenario::Slots(dump), (std::vector<int>{1, 0, -2, -1, -1, -1, -1, -1}));
            const glm::vec2 pad = MenuScenario::Pad(0);
            EXPECT_LT(glm::distance(Scenario::PositionOf(MenuScenario::SlotPopOf(dump, 0)),
                                    glm::vec3(pad.x, 0.2F, pad.y)),
                      1e-4F);
            EXPECT_EQ(Scenario::Only(dump, "GreenMergeSlotIndex")["GreenMergeSlotIndex"]["Value"], -1);
            EXPECT_TRUE(menu.Object("MainMenu/AddBallButton").activeSelf());

            // The next drag moves the pop of pad 1 as any drag would.
            dump = menu.DragSlot(1, 6);
            // The level-0 pop leaves pad 1 empty and lands on pad 6, so 0 here means a pop and -1
            // means none.
            EXPECT_EQ(Scenario::Slots(dump), (std::vector<int>{1, -1, -2, -1, -1, -1, 0, -1}));
            EXPECT_TRUE(Scenario::Live(dump, "MergePopMoving").empty());
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("failed"), std::string::npos);
    }
}

TEST(PauseScenario, APauseWhileCarryingPutsThePopBackInTheTray) {
    for (const PauseKind& kind : PauseKinds()) {
        SCOPED_TRACE(kind.what);
        testing::internal::CaptureStderr();
        {
            Scenario level("win", 1);
            // Taken before the press, to compare with the place the pop returns to.
            const glm::vec3 tray = Scenario::PositionOf(Scenario::Only(level.Step(1), "PopToCarry"));
            level.Play(PointerAt("down", Scenario::kTrayPad).dump());
            // The middle of the board, where a release that counted would leave a live pop.
            level.Play(PointerAt("hold", {0.0F, 0.0F}).dump());
            kind.begin(level);
            level.Play(PointerAt("up", {0.0F, 0.0F}).dump());
            kind.end(level);
            nlohmann::json dump = level.Step(2);
            EXPECT_TRUE(Scenario::Live(dump, "Pop").empty()) << "nothing was put on the board";
            EXPECT_TRUE(Scenario::Live(dump, "PopMoving").empty());
            EXPECT_LT(glm::distance(Scenario::PositionOf(Scenario::Only(dump, "PopToCarry")), tray), 1e-4F);

            // The pop can be carried again and lands where it is let go.
            dump = level.DropPop(Scenario::kTrayPad, {0.5F, 1.0F});
            const std::vector<nlohmann::json> pops = Scenario::Live(dump, "Pop");
            ASSERT_EQ(pops.size(), 1U);
            EXPECT_LT(glm::distance(Scenario::PositionOf(pops.front()), glm::vec3(0.5F, 0.0F, 1.0F)), 1e-3F);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("failed"), std::string::npos);
    }
}

TEST(PauseScenario, EveryPauseShowsTheGamesPausedPanelWhoseResumePlaysOn) {
    for (const PauseKind& kind : PauseKinds()) {
        SCOPED_TRACE(kind.what);
        Scenario level("win", 1);
        level.Step(1);
        // The entry's end is not called in this test: the panel's button alone must resume the
        // game, even while the focus has not come back.
        kind.begin(level);
        nlohmann::json dump = level.Step(1);
        ASSERT_TRUE(level.game().runner().paused());
        EXPECT_EQ(dump["ui"]["buttons"]["Paused/ResumeButton"], true);
        // Enter presses the panel's one control, as Space would.
        dump = level.Play(R"({"key": "Enter"})");
        EXPECT_FALSE(level.game().runner().paused());
        EXPECT_FALSE(dump["ui"]["buttons"].contains("Paused/ResumeButton"));
    }
}

}  // namespace
