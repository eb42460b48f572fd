/*
 * Starts the difficulty readout on level01 with the game's executable as its worker, polls it
 * until it leaves the Running state, then checks its progress count and per-tier win rates.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "config/ConfigLoader.h"
#include "editor/DifficultyReadout.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

namespace {

// The editor's readout on the game's own difficulty command: the two meet only at the
// command line, the progress lines and the report.
TEST(EditorDifficulty, TheGamesDifficultyCommandFeedsTheReadout) {
    const TempFolder folder;
    const auto level = ConfigLoader::LoadLevelConfig(TestData::Assets() / "levels" / "level01.json");
    ASSERT_TRUE(level.ok());
    DifficultyReadout readout;
    ASSERT_TRUE(
        readout.Start(PC_GAME_EXECUTABLE, Layout::From(level.value()), "0,2/1/1/1", 1, folder.path()).ok());
    // Up to 3000 sleeps of 10 ms give the child at least 30 seconds; one still running then fails
    // the next assertion instead of hanging the test.
    for (int i = 0; i < 3000 && readout.state() == DifficultyReadout::State::Running; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        readout.Poll();
    }
    ASSERT_EQ(readout.state(), DifficultyReadout::State::Done) << readout.message();
    EXPECT_GT(readout.total(), 0);
    EXPECT_EQ(readout.done(), readout.total());
    ASSERT_EQ(readout.tiers().size(), 2U);
    // The tier string "0,2/1/1/1" splits at the comma, and its second part comes back as the four
    // levels 2, 1, 1, 1.
    EXPECT_EQ(readout.tiers()[1].levels, (std::array<std::int32_t, 4>{2, 1, 1, 1}));
    for (const auto& tier : readout.tiers()) {
        for (const auto& skill : tier.skills) {
            EXPECT_GE(skill.winRate, 0.0);
            EXPECT_LE(skill.winRate, 1.0);
            EXPECT_GT(skill.collectedFraction, 0.0);
        }
    }
}

}  // namespace
