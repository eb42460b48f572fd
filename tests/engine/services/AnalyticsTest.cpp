/*
 * Writes events through Analytics into a log in a temporary folder and reads the file back as
 * JSON. Each event is one line, appended as soon as it is reported, so the tests can read the log
 * while the Analytics object is still open. A log that reaches MaxLogBytes is renamed with ".1"
 * added and a new one is begun. Open has to succeed before events reach a file; after a failed
 * Open they are dropped.
 */
#include "engine/services/Analytics.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace {

// The parser throws on a line that is not whole JSON, so a half-written or split event fails the
// calling test. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

}  // namespace

TEST(Analytics, AppendsOneJsonLinePerEventAcrossRuns) {
    TempFolder folder;
    const auto file = folder.path() / "analytics.jsonl";
    {
        engine::Analytics analytics;
        ASSERT_TRUE(analytics.Open(file).ok());
        analytics.MainMenuLoaded();
        analytics.LevelStarted(0);
        // Written at once: a crash right after the call must not lose it.
        EXPECT_EQ(ReadLines(file).size(), 2u);
    }
    // A second object on the same path appends: its three events follow the two written by the
    // first, which was closed at the end of the block.
    engine::Analytics analytics;
    ASSERT_TRUE(analytics.Open(file).ok());
    analytics.LevelCompleted();
    analytics.LevelFailed("ball_count", 0.01f);
    analytics.LevelFailed("ball_count", std::nullopt);

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["event"], "main_menu_loaded");
    EXPECT_EQ(lines[1]["event"], "level_started");
    EXPECT_EQ(lines[1]["level"], 0);
    EXPECT_EQ(lines[2]["event"], "level_completed");
    EXPECT_EQ(lines[3]["event"], "level_failed");
    EXPECT_EQ(lines[3]["reason"], "ball_count");
    // 0.01f widened to double is about 0.0099999998, so this equality holds only if the log has
    // the short decimal 0.01.
    EXPECT_EQ(lines[3]["fraction"].get<double>(), 0.01);
    EXPECT_FALSE(lines[4].contains("fraction"));
    for (const auto& line : lines) {
        EXPECT_TRUE(line["unix_ms"].is_number_integer());
    }
}

TEST(Analytics, SaysWhenTheLogCannotBeWritten) {
    TempFolder folder;
    engine::Analytics analytics;
    const engine::Status status = analytics.Open(folder.path() / "no such folder" / "analytics.jsonl");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("no such folder"), std::string::npos);
    analytics.LevelCompleted();  // goes nowhere, and must not crash
}

TEST(Analytics, ALogThatReachesItsLimitIsSetAsideAndANewOneBegun) {
    TempFolder folder;
    const auto file = folder.path() / "analytics.jsonl";
    auto older = file;
    older += ".1";
    // A log from an earlier run counts towards the limit.
    std::ofstream(file) << std::string(engine::Analytics::MaxLogBytes - 10, ' ') << '\n';
    engine::Analytics analytics;
    // The file is now 9 bytes short of the limit, so a single event is enough to reach it.
    ASSERT_TRUE(analytics.Open(file).ok());
    analytics.LevelStarted(1);
    EXPECT_TRUE(std::filesystem::exists(older));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);

    // However long a session runs, the two files stay within twice the limit.
    for (int level = 0; level < 40000; ++level) {
        analytics.LevelStarted(level);
    }
    EXPECT_LE(std::filesystem::file_size(file) + std::filesystem::file_size(older),
              2 * engine::Analytics::MaxLogBytes);
    const auto last = ReadLines(file).back();
    EXPECT_EQ(last["level"], 39999);
    // The padding line of spaces is not JSON and would throw here, so a later log must have
    // replaced the first one set aside.
    EXPECT_EQ(ReadLines(older).front()["event"], "level_started");
}

TEST(Analytics, AReasonWithQuotesBackslashesAndControlCharactersReadsBackAsWritten) {
    TempFolder folder;
    const auto file = folder.path() / "analytics.jsonl";
    engine::Analytics analytics;
    ASSERT_TRUE(analytics.Open(file).ok());
    // A raw newline in the log would split this event in two and upset the count of lines below.
    const std::string reason = "said \"no\"\\\n\tthen left";
    analytics.LevelFailed(reason, 1.0f);
    analytics.LevelFailed("none", 0.0f);

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["reason"], reason);
    EXPECT_EQ(lines[0]["fraction"].get<double>(), 1.0);
    // A fraction of 0 is still written; it is std::nullopt that leaves the field out.
    EXPECT_EQ(lines[1]["fraction"].get<double>(), 0.0);
}
