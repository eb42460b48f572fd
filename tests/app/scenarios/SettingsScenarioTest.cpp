#include <vector>

#include <gtest/gtest.h>

#include "app/scenarios/MenuScenario.h"

namespace {

TEST(SettingsScenario, APressThroughTheOpenPanelNeverReachesTheBoard) {
    Scenario level("win", 1);
    level.Step(1);
    level.Play(R"({"click": "PlayPanel/SettingsButton"})");
    nlohmann::json dump = level.DropPop(Scenario::kTrayPad, {0.5F, 1.0F});
    EXPECT_TRUE(Scenario::Live(dump, "Pop").empty()) << "the drag under the panel placed a pop";
    EXPECT_TRUE(Scenario::Live(dump, "PopMoving").empty());
    EXPECT_EQ(Scenario::Live(dump, "PopToCarry").size(), 1U);

    level.Play(R"({"click": "Settings/CloseButton"})");
    dump = level.DropPop(Scenario::kTrayPad, {0.5F, 1.0F});
    EXPECT_EQ(Scenario::Live(dump, "Pop").size(), 1U) << "once closed, the board takes the drag";
}

}  // namespace
