/*
 * Runs the difficulty measurement on two levels and compares what it writes: the JSON report, the
 * table and the progress lines. The same seeds must give the same report and table however many
 * worker processes share the runs, and other seeds must give another report. Further tests cover
 * tiers and files that are refused, and a worker process that dies with part of its share undone.
 */
#include "app/DifficultyCommand.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TestData.h"

#include "app/WorkerProcesses.h"

namespace {

// What one run leaves behind. The status starts at -1, so a value that was never set cannot pass
// for success.
struct Measured {
    int status = -1;
    std::string table;
    std::string progress;
    std::string report;
};

// Two levels, two tiers, two seeds: a short form of the real measurement, at tiers
// near the top, where attempts are short and the expert's rehearsals cheap.
Measured Measure(std::uint32_t firstSeed, int jobs) {
    DifficultyCommand::Request request;
    request.files = {TestData::Assets() / "levels/level01.json", TestData::Assets() / "levels/level02.json"};
    std::string error;
    // Dereferenced without a check because the text is known to parse: it gives {6, 6, 6, 6} and
    // {6, 4, 6, 4}.
    request.tiers = *DifficultyCommand::ParseTiers("6,6/4/6/4", error);
    request.seeds = 2;
    request.firstSeed = firstSeed;
    request.jobs = jobs;
    // The process id keeps test processes running side by side apart. Calls within one process
    // share the name, so they must follow one another.
    const std::filesystem::path report =
        std::filesystem::temp_directory_path() / ("difficulty-" + std::to_string(getpid()) + ".json");
    request.report = report;
    std::ostringstream table;
    std::ostringstream progress;
    Measured measured;
    measured.status = DifficultyCommand::Run(request, TestData::Assets(), table, progress, false);
    measured.table = table.str();
    measured.progress = progress.str();
    std::ifstream in(report);
    measured.report.assign(std::istreambuf_iterator<char>(in), {});
    // Removed so that a later call cannot read this report as its own.
    std::filesystem::remove(report);
    return measured;
}

TEST(DifficultyCommand, ReportsEveryLevelTierAndSkillTheSameForTheSameSeedsOnAnyNumberOfWorkers) {
    const Measured spread = Measure(3, 3);
    ASSERT_EQ(spread.status, 0) << spread.progress;

    const nlohmann::json report = nlohmann::json::parse(spread.report);
    EXPECT_EQ(report["seeds"], 2);
    ASSERT_EQ(report["levels"].size(), 2U);
    // Only the file name is compared, since the folder depends on where the assets lie.
    EXPECT_EQ(std::filesystem::path(report["levels"][1]["file"].get<std::string>()).filename(),
              "level02.json");
    for (const auto& level : report["levels"]) {
        ASSERT_EQ(level["tiers"].size(), 2U);
        EXPECT_EQ(level["tiers"][1]["tier"], nlohmann::json({6, 4, 6, 4}));
        for (const auto& tier : level["tiers"]) {
            std::set<std::string> skills;
            for (const auto& [skill, figures] : tier["skills"].items()) {
                skills.insert(skill);
                // Exactly four figures, so adding one to the report fails here until it gets a
                // check below.
                ASSERT_EQ(figures.size(), 4U) << figures.dump();
                EXPECT_GE(figures["winRate"].get<double>(), 0.0);
                EXPECT_LE(figures["winRate"].get<double>(), 1.0);
                // Lower bounds above zero show that attempts were really played and earned
                // something.
                EXPECT_GT(figures["medianAttemptSeconds"].get<double>(), 1.0);
                EXPECT_GT(figures["coinsPerAttempt"].get<double>(), 0.0);
                EXPECT_GT(figures["collectedFraction"].get<double>(), 0.0);
                EXPECT_LE(figures["collectedFraction"].get<double>(), 1.0);
            }
            EXPECT_EQ(skills, (std::set<std::string>{"random", "aimed", "expert"}));
        }
    }
    // A line per finished run, counting up to all 24 of them; a table line per level and tier.
    std::istringstream lines(spread.progress);
    std::vector<std::string> progress;
    for (std::string line; std::getline(lines, line);) {
        progress.push_back(line);
    }
    // 2 levels x 2 tiers x 3 skills x 2 seeds = 24 runs.
    ASSERT_EQ(progress.size(), 24U);
    EXPECT_EQ(progress.front(), "progress 1/24");
    EXPECT_EQ(progress.back(), "progress 24/24");
    EXPECT_NE(spread.table.find("tier 6/4/6/4"), std::string::npos) << spread.table;
    EXPECT_NE(spread.table.find("level02.json"), std::string::npos) << spread.table;

    // One worker does the runs in a single process, three finish them in an order that varies;
    // equal text shows that the order does not leak into the results.
    const Measured alone = Measure(3, 1);
    EXPECT_EQ(alone.report, spread.report);
    EXPECT_EQ(alone.table, spread.table);
    // The check can fail: other seeds play other games.
    EXPECT_NE(Measure(5, 3).report, spread.report);
}

TEST(DifficultyCommand, RefusesWhatItCannotMeasure) {
    struct Case {
        const char* tiers;
        const char* problem;
    };
    // An empty item between commas is refused, not skipped, and a tier has either one level or
    // four.
    const Case cases[] = {
        {"", "\"\" is not a tier"},
        {"2,,3", "\"\" is not a tier"},
        {"x", "\"x\" is not a tier"},
        {"-1", "\"-1\" is not a tier"},
        {"1000", "\"1000\" is not a tier"},
        {"1/2", "\"1/2\" names 2 upgrade levels, not one or four"},
        {"1/2/3/4/5", "names 5 upgrade levels"},
    };
    for (const Case& bad : cases) {
        std::string error;
        EXPECT_FALSE(DifficultyCommand::ParseTiers(bad.tiers, error)) << bad.tiers;
        EXPECT_NE(error.find(bad.problem), std::string::npos) << bad.tiers << ": " << error;
    }
    std::string error;
    const auto tiers = DifficultyCommand::ParseTiers("4,0/1/2/3", error);
    ASSERT_TRUE(tiers) << error;
    // A single number stands for all four upgrades, so "4" becomes {4, 4, 4, 4}.
    EXPECT_EQ(*tiers, (std::vector<DifficultyRun::Tier>{{4, 4, 4, 4}, {0, 1, 2, 3}}));

    DifficultyCommand::Request past_the_top;
    past_the_top.files = {TestData::Assets() / "levels/level01.json"};
    // Set directly, without ParseTiers, so that Run itself has to compare the level with the
    // configured top.
    past_the_top.tiers = {{0, 0, 0, 9999}};
    std::ostringstream out;
    std::ostringstream progress;
    EXPECT_EQ(DifficultyCommand::Run(past_the_top, TestData::Assets(), out, progress, false), 2);
    EXPECT_NE(progress.str().find("pop lifetime level 9999 is past its top level"), std::string::npos)
        << progress.str();

    DifficultyCommand::Request missing;
    missing.files = {TestData::Folder() / "no-such-level.json"};
    // A stream of its own, so the message of the run before cannot satisfy this check.
    std::ostringstream missing_progress;
    EXPECT_EQ(DifficultyCommand::Run(missing, TestData::Assets(), out, missing_progress, false), 2);
    EXPECT_NE(missing_progress.str().find("no-such-level.json"), std::string::npos) << missing_progress.str();
    // Both refused runs shared `out`: neither may print any part of a table.
    EXPECT_EQ(out.str(), "");
}

// Six tasks are split between two workers by turns: 0, 2, 4 and 1, 3, 5. The second answers 1 and
// dies at 3, so 5 is never tried and four answers of six arrive.
TEST(WorkerProcesses, AWorkerThatDiesIsAFailureNotAShortAnswer) {
    std::vector<std::size_t> answered;
    const engine::Status status = WorkerProcesses::Run(
        6, 2,
        [](std::size_t index) {
            if (index == 3) {
                // Ends the worker process on the spot, without exit handlers or flushing output
                // buffers inherited from the test.
                _exit(4);
            }
            return std::to_string(index * 10);
        },
        [&answered](std::size_t index, std::string_view answer) {
            // Each answer is made from its index, so one delivered under the wrong index would
            // show.
            EXPECT_EQ(answer, std::to_string(index * 10));
            answered.push_back(index);
        });
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("of 6 answered"), std::string::npos) << status.message();
    // The other worker's share all came back.
    EXPECT_EQ(std::set<std::size_t>(answered.begin(), answered.end()), (std::set<std::size_t>{0, 2, 4, 1}));
}

}  // namespace
