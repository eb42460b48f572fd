#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/scenarios/Scenario.h"

namespace {

// A prefix and a count of coins, as the texts show them.
std::string Shown(const char* prefix, int coins) {
    std::string text(prefix);
    text += std::to_string(coins);
    return text;
}

// The one ball of the "win" level meets a pop dropped ahead of it: one catch, then the
// level ends once both pops burst.
TEST(FeedbackScenario, ACatchShowsItsCoinsRisingAndCountsThemOnThePlayPanelAndTheEndPanel) {
    Scenario level("win", 1);
    level.Play(R"({"store": {"AddTutorial": true, "UpgradeTutorial": true}})");
    nlohmann::json dump = level.Step(1);
    EXPECT_EQ(dump["ui"]["texts"]["PlayPanel/CoinCounter/CoinText"], "$0");
    EXPECT_EQ(dump["ui"]["texts"]["PlayPanel/CollectedBar/CollectedText"], "0/1");
    const nlohmann::json ball = Scenario::Only(dump, "Ball");
    const glm::vec3 spot =
        Scenario::PositionOf(ball) + Scenario::Vec3(ball["BallDirection"]["Direction"]) * 1.5F;
    level.DropPop(Scenario::kTrayPad, {spot.x, spot.z});

    const auto caught = [](const nlohmann::json& d) { return Scenario::Live(d, "Pop").size() == 2; };
    dump = level.StepUntil(300, caught).first;
    const std::vector<nlohmann::json> pops = Scenario::Live(dump, "Pop");
    const nlohmann::json& made = pops[0]["PopCountIndex"]["Index"] == 1 ? pops[0] : pops[1];
    const int coins = made["PopMultiplier"]["Value"];
    const nlohmann::json toast = Scenario::Only(dump, "ToastText");
    EXPECT_EQ(toast["ToastText"]["Text"], Shown("+", coins));
    EXPECT_EQ(toast["Asset"]["Name"], "ToastText");
    EXPECT_LT(glm::distance(Scenario::PositionOf(toast), Scenario::PositionOf(made) + glm::vec3(0.0F, 0.5F, 0.0F)),
              1e-4F);
    EXPECT_EQ(dump["ui"]["texts"]["PlayPanel/CoinCounter/CoinText"], Shown("$", coins));
    EXPECT_EQ(dump["ui"]["texts"]["PlayPanel/CollectedBar/CollectedText"], "1/1");

    // The text has risen and faded within a second, and its entity is gone.
    dump = level.Step(61);
    EXPECT_TRUE(Scenario::Live(dump, "ToastText").empty());

    dump = level.StepUntil(600, [](const nlohmann::json& d) { return d["stage"] != "GameStage"; }).first;
    ASSERT_EQ(dump["ui"]["panel"], "LevelComplete");
    EXPECT_EQ(dump["ui"]["texts"]["LevelComplete/AttemptCoinsText"], Shown("Collected $", coins));
    // The counter the coins fly to shows the coins in hand, and the earning once it lands.
    EXPECT_EQ(dump["ui"]["texts"]["LevelComplete/CoinCounterText"], "$0");
    dump = level.Play(R"({"click": "LevelComplete/ClaimButton"}
{"step": 90})");
    EXPECT_EQ(dump["stage"], "MainMenu");
}

TEST(FeedbackScenario, TheFailPanelShowsTheCoinsTheTryEarned) {
    Scenario level("fail", 1);
    level.Play(R"({"store": {"GameTutorial": true, "MergeSlots": "0,-2,-2,-1,-1,-1,-1,-1"}})");
    const glm::vec3 ball = Scenario::PositionOf(Scenario::Only(level.Step(1), "Ball"));
    const glm::vec3 pad = Scenario::PositionOf(Scenario::Only(level.Step(0), "PopToCarry"));
    level.DropPop({pad.x, pad.z}, {ball.x > 0.0F ? -1.8F : 1.8F, ball.z > 0.0F ? -2.0F : 3.0F});
    const nlohmann::json dump =
        level.StepUntil(600, [](const nlohmann::json& d) { return d["stage"] != "GameStage"; }).first;
    ASSERT_EQ(dump["ui"]["panel"], "LevelFail");
    EXPECT_EQ(dump["ui"]["texts"]["LevelFail/AttemptCoinsText"], "You earned $0");
}

}  // namespace
