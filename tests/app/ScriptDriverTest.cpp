#include "app/ScriptDriver.h"

#include <string>

#include <gtest/gtest.h>

#include "HeadlessGame.h"

namespace {

constexpr const char* kPlaceTrayPop = R"({"step": 30}
{"drag": {"from": [0, -3.5], "to": [0.0, 0.5], "frames": 12}}
)";

int LiveBalls(const nlohmann::json& dump) {
    int balls = 0;
    for (const auto& entity : dump["contexts"]["Game"]) {
        balls += entity.contains("Ball") && !entity.contains("Destroyed") ? 1 : 0;
    }
    return balls;
}

int Pops(const nlohmann::json& dump) {
    int pops = 0;
    for (const auto& entity : dump["contexts"]["Game"]) {
        pops += entity.contains("Pop") ? 1 : 0;
    }
    return pops;
}

TEST(ScriptDriver, AWrongLineStopsTheRunWithItsNumber) {
    const char* wrong_lines[] = {
        "this is not json",
        R"({"jump": 3})",
        R"({"step": -1})",
        R"({"pointer": "sideways", "screen": [1, 2]})",
        R"({"pointer": "down"})",
        R"({"store": {"CoinCount": "many"}})",
        R"({"store": {"Coins": 5}})",
        R"({"stage": "Paused"})",
        R"({"key": "F13"})",
    };
    for (const char* wrong : wrong_lines) {
        HeadlessGame game(1);
        EXPECT_EQ(game.Play(std::string("{\"step\": 1}\n") + wrong + "\n{\"step\": 1}\n"),
                  ScriptDriver::kBadScript)
            << wrong;
        EXPECT_NE(game.errors().find("script line 2:"), std::string::npos) << game.errors();
        // The line before ran and answered; the one after did not.
        EXPECT_EQ(game.replies(), "{\"frame\":1}\n") << wrong;
    }
}

TEST(ScriptDriver, StoreAndStageCommandsChangeTheGameAsItsOwnFlowsWould) {
    HeadlessGame game(1);
    ASSERT_EQ(game.Play(R"({"store": {"CoinCount": 7}}
{"step": 2}
{"store": {"CoinCount": 500, "SoundOn": false, "MergeSlots": "-1,3,-1,-1,-1,-1,-1,-1,"}}
{"stage": "MainMenu"}
{"step": 1})"),
              0)
        << game.errors();
    const nlohmann::json dump = game.Dump();
    EXPECT_EQ(dump["stage"], "MainMenu");
    EXPECT_EQ(dump["store"]["CoinCount"], 500);
    EXPECT_EQ(dump["store"]["SoundOn"], false);
    EXPECT_EQ(dump["store"]["MergeSlots"], "-1,3,-1,-1,-1,-1,-1,-1,");
    // The main menu clears the board.
    EXPECT_EQ(LiveBalls(dump), 0);
}

TEST(ScriptDriver, TheSameSeedAndScriptReplayExactly) {
    const std::string script = std::string(kPlaceTrayPop) + R"({"step": 240})";
    const auto final_state = [&script](std::uint32_t seed) {
        HeadlessGame game(seed);
        EXPECT_EQ(game.Play(script), 0) << game.errors();
        return game.Dump().dump();
    };
    const std::string first = final_state(11);
    EXPECT_EQ(std::hash<std::string>{}(first), std::hash<std::string>{}(final_state(11)));
    // The check can fail: another seed scatters the balls elsewhere.
    EXPECT_NE(first, final_state(12));
}

TEST(ScriptDriver, TheFirstLevelOfANewInstallationPlaysToItsEnd) {
    HeadlessGame game(5);
    ASSERT_EQ(game.Play(kPlaceTrayPop), 0) << game.errors();
    nlohmann::json dump = game.Dump();
    ASSERT_EQ(dump["stage"], "GameStage");
    ASSERT_GT(Pops(dump), 0) << "the carried pop is on the board";
    const int balls_at_start = LiveBalls(dump);

    // A level lasts as long as its chain of pops; a minute of play is far more than enough.
    for (int second = 0; second < 60 && dump["stage"] == "GameStage"; ++second) {
        ASSERT_EQ(game.Play(R"({"step": 60})"), 0) << game.errors();
        dump = game.Dump();
    }
    ASSERT_NE(dump["stage"], "GameStage") << "the level never ended";
    EXPECT_EQ(Pops(dump), 0) << "a level ends when its last pop bursts";
    if (dump["stage"] == "FinishComplete") {
        EXPECT_EQ(LiveBalls(dump), 0);
    } else {
        EXPECT_EQ(dump["stage"], "FinishFail");
        EXPECT_GT(LiveBalls(dump), 0);
        EXPECT_LT(LiveBalls(dump), balls_at_start) << "the placed pop caught some balls";
        // A failed level keeps the coins that the chain paid.
        EXPECT_GT(dump["store"]["CoinCount"].get<int>(), 0);
    }
}

}  // namespace
