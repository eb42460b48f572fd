/*
 * Runs DifficultyReadout against small shell scripts and checks what it reports from start to end.
 * FakeCommand writes a script, Start launches it, and repeated Poll calls bring in progress and
 * the final state. Runs are followed from Running to Done or Failed, or back to Idle when
 * cancelled. The last test needs no process and feeds single lines to the progress parser.
 */
#include "editor/DifficultyReadout.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "config/ConfigLoader.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A stand-in for the game's difficulty command that speaks its interface: progress
// lines on standard error, then the report named after --report. It checks the level
// it was given loads, and `body` says how it ends.
fs::path FakeCommand(const fs::path& folder, const std::string& body) {
    // The script name is the same on every call, so a new command in the same folder replaces the
    // one before. Codes 9 and 8 mark a wrong first argument and a level without walls. The report
    // path is read as the eighth argument, so the number and order of the options matter.
    fs::path script = folder / "fake-popcascade";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is run.
    std::ofstream(script) << "#!/bin/sh\n"
                             "[ \"$1\" = difficulty ] || exit 9\n"
                             "level=$2; report=$8\n"
                             "grep -q '\"walls\"' \"$level\" || exit 8\n"
                          << body;
    ::chmod(script.c_str(), 0755);
    return script;
}

const std::string Report = R"({"seeds": 2, "levels": [{"file": "x", "tiers": [
  {"tier": [1, 1, 1, 1], "skills": {
    "random": {"winRate": 0.25, "medianAttemptSeconds": 21.5, "coinsPerAttempt": 300, "collectedFraction": 0.5},
    "aimed": {"winRate": 0.5, "medianAttemptSeconds": 20, "coinsPerAttempt": 900, "collectedFraction": 0.8},
    "expert": {"winRate": 1, "medianAttemptSeconds": 18, "coinsPerAttempt": 2000, "collectedFraction": 1}}},
  {"tier": [5, 2, 2, 2], "skills": {
    "random": {"winRate": 0.5, "medianAttemptSeconds": 1, "coinsPerAttempt": 1, "collectedFraction": 0.5},
    "aimed": {"winRate": 0.75, "medianAttemptSeconds": 1, "coinsPerAttempt": 1, "collectedFraction": 0.9},
    "expert": {"winRate": 1, "medianAttemptSeconds": 1, "coinsPerAttempt": 1, "collectedFraction": 1}}}]}]})";

// Gives up after 500 waits of 10 ms, about five seconds, without a failure of its own, so callers
// must check the state afterwards.
void WaitForEnd(DifficultyReadout& run) {
    for (int i = 0; i < 500 && run.state() == DifficultyReadout::State::Running; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        run.Poll();
    }
}

TEST(DifficultyReadout, ReadsProgressWhileTheCommandRunsAndItsReportAtTheEnd) {
    const TempFolder folder;
    // The half-second pause leaves time to see the run at 2 of 4 while it is still going. The
    // quoted 'JSON' marker keeps the shell from expanding anything in the report, and the newline
    // before the closing marker gives it the line of its own that the shell requires.
    const fs::path command = FakeCommand(folder.path(),
                                         "echo 'progress 1/4' >&2\necho 'progress 2/4' >&2\n"
                                         "sleep 0.5\n"
                                         "echo 'progress 4/4' >&2\ncat > \"$report\" <<'JSON'\n" +
                                             Report + "\nJSON\n");
    DifficultyReadout run;
    ASSERT_TRUE(run.Start(command, Layout{}, "1,5/2/2/2", 2, folder.path()).ok());
    EXPECT_EQ(run.state(), DifficultyReadout::State::Running);
    for (int i = 0; i < 300 && run.done() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        run.Poll();
    }
    EXPECT_EQ(run.state(), DifficultyReadout::State::Running);
    EXPECT_EQ(run.done(), 2);
    EXPECT_EQ(run.total(), 4);
    WaitForEnd(run);
    ASSERT_EQ(run.state(), DifficultyReadout::State::Done) << run.message();
    EXPECT_EQ(run.done(), 4);
    ASSERT_EQ(run.tiers().size(), 2U);
    EXPECT_EQ(run.tiers()[1].levels, (std::array<std::int32_t, 4>{5, 2, 2, 2}));
    EXPECT_DOUBLE_EQ(run.tiers()[0].skills[0].winRate, 0.25);
    EXPECT_DOUBLE_EQ(run.tiers()[0].skills[1].coinsPerAttempt, 900.0);
    EXPECT_DOUBLE_EQ(run.tiers()[1].skills[2].collectedFraction, 1.0);
}

TEST(DifficultyReadout, ACommandThatFailsOrWritesNoReportSaysSo) {
    const TempFolder folder;
    struct Case {
        const char* body;
        const char* message;
    };
    // An error exit is told with its status and error text, and an exit of 0 without a report
    // still fails, naming the report file. A shell killed by signal 9 counts as 128 + 9 = 137.
    const Case cases[] = {
        {"echo 'popcascade: bad tier \"x\"' >&2\nexit 2\n", "status 2: popcascade: bad tier \"x\""},
        {"exit 0\n", "difficulty-report.json"},
        {"echo '{\"levels\": []}' > \"$report\"\n", "expected {\"levels\""},
        {"kill -9 $$\n", "status 137"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        DifficultyReadout run;
        ASSERT_TRUE(run.Start(FakeCommand(folder.path(), c.body), Layout{}, "1", 1, folder.path()).ok());
        WaitForEnd(run);
        ASSERT_EQ(run.state(), DifficultyReadout::State::Failed);
        EXPECT_NE(run.message().find(c.message), std::string::npos) << run.message();
    }
    DifficultyReadout missing;
    // A command that cannot be started fails in Start itself and leaves the run Idle, while the
    // cases above did start and ended as Failed.
    const engine::Status started = missing.Start(folder.path() / "none", Layout{}, "1", 1, folder.path());
    EXPECT_FALSE(started.ok());
    EXPECT_EQ(missing.state(), DifficultyReadout::State::Idle);
}

TEST(DifficultyReadout, ACancelledRunStopsTheCommandAtOnce) {
    const TempFolder folder;
    DifficultyReadout run;
    // With exec the sleep takes over the shell's process, so stopping that process stops the sleep
    // too and leaves no child behind.
    ASSERT_TRUE(
        run.Start(FakeCommand(folder.path(), "exec sleep 30\n"), Layout{}, "1", 1, folder.path()).ok());
    const auto started = std::chrono::steady_clock::now();
    run.Cancel();
    EXPECT_EQ(run.state(), DifficultyReadout::State::Idle);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(DifficultyReadout, OnlyWellFormedProgressLinesCount) {
    struct Case {
        const char* line = nullptr;
        std::optional<std::pair<int, int>> progress;
    };
    // The pair is done and total. Done may not pass total, trailing words and a minus sign are
    // refused, and 99999999999 does not fit a 32-bit int; 0/0 is accepted.
    const Case cases[] = {
        {"progress 3/10", std::pair{3, 10}}, {"progress 0/0", std::pair{0, 0}},
        {"progress 11/10", std::nullopt},    {"progress 3/10 runs", std::nullopt},
        {"progress -1/10", std::nullopt},    {"progress 99999999999/1", std::nullopt},
        {"[#####     ] 3/10", std::nullopt}, {"progress 3", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DifficultyReadout::Progress(c.line), c.progress) << c.line;
    }
}

}  // namespace
