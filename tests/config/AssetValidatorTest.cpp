/*
 * Runs the asset validator over shipped, borderline and broken files and checks both its result
 * and the text it prints. Run gets a list of files, a root folder and a stream; with an empty list
 * the tests expect it to find the files to check under the root by itself. The printed text is
 * read as one line per finding followed by a summary line that starts with "validate: ".
 */
#include "config/AssetValidator.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path Assets = PC_ASSETS_DIR;
const fs::path Broken = fs::path(PC_TEST_DATA_DIR) / "broken";

TEST(AssetValidator, ShippedAssetsPass) {
    std::ostringstream out;
    EXPECT_EQ(AssetValidator::Run({}, Assets, out), AssetValidator::Valid) << out.str();
    // The game configuration, the level set and every level it names.
    const auto set = nlohmann::json::parse(std::ifstream(Assets / "levels" / "levelset.json"));
    // The 2 stands for the game configuration and the level set, so a set of 20 levels must report
    // 22 files. Comparing the whole text also rules out any warning line.
    EXPECT_EQ(out.str(),
              "validate: " + std::to_string(2 + set["levels"].size()) + " files checked, no problems\n");
}

TEST(AssetValidator, ALevelSetCountsItsLevelsAndTheSummaryNamesTheBadOne) {
    TempFolder folder;
    const fs::path& root = folder.path();
    fs::copy_file(Assets / "levels" / "level01.json", root / "good.json");
    fs::copy_file(Broken / "level_unknown_member.json", root / "bad.json");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // Run reads it.
    std::ofstream(root / "set.json")
        << R"({"randomStartLevel": 1, "levels": [)"
        << R"({"file": "good.json", "purpose": "a"}, {"file": "bad.json", "purpose": "b"}]})";
    std::ostringstream out;
    EXPECT_EQ(AssetValidator::Run({root / "set.json"}, root, out), AssetValidator::Invalid);
    const std::string said = out.str();
    // The search runs from the end, so it finds the last "validate: ", where the summary begins.
    const std::string summary = said.substr(said.rfind("validate: "));
    // Only the set is passed in, yet 3 files count: the set and the two levels it names. rfind
    // with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(summary.rfind("validate: 3 files checked, 2 problems in 1 file: ", 0), 0U) << said;
    // The line break right after bad.json shows that no other file name follows it.
    EXPECT_NE(summary.find("bad.json\n"), std::string::npos) << said;
    EXPECT_EQ(summary.find("good.json"), std::string::npos) << said;
    EXPECT_EQ(summary.find("set.json"), std::string::npos) << said;
}

// Warnings are printed as warnings, one line each, and leave the run a success.
TEST(AssetValidator, ALevelThatOnlyWarnsPassesWithItsWarningsShown) {
    const fs::path edges = fs::path(PC_TEST_DATA_DIR) / "config" / "edges";
    std::ostringstream out;
    EXPECT_EQ(AssetValidator::Run({}, edges, out), AssetValidator::Valid) << out.str();
    std::istringstream lines(out.str());
    std::string line;
    std::vector<std::string> warnings;
    std::string last;
    while (std::getline(lines, line)) {
        last = line;
        if (line.find(": warning: ") != std::string::npos) {
            // The ": /" after the path is the start of the place inside the file, so each warning
            // must name both.
            EXPECT_EQ(line.rfind((edges / "levels" / "level01.json").string() + ": /", 0), 0U) << line;
            warnings.push_back(line);
        }
    }
    EXPECT_EQ(warnings.size(), 5U) << out.str();
    EXPECT_NE(out.str().find("/circles/0/position: warning: a ring reaching beyond the ends of the board"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("/obstacles/0/position: warning: a piece outside the board of a 9:16 screen"),
              std::string::npos)
        << out.str();
    // By the count above, 3 files are the configuration, the set and one level.
    EXPECT_EQ(last, "validate: 3 files checked, 5 warnings (played as they are), no problems");
}

TEST(AssetValidator, EveryBrokenExampleIsReportedAndTheRunFails) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Broken)) {
        files.push_back(entry.path());
    }
    // An empty list would ask Run for a different check, the one of a whole folder, and the loops
    // below would pass without comparing anything.
    ASSERT_FALSE(files.empty());
    std::ostringstream out;
    EXPECT_EQ(AssetValidator::Run(files, Broken, out), AssetValidator::Invalid);

    std::set<std::string> reported;
    std::istringstream lines(out.str());
    std::string line;
    std::string last;
    while (std::getline(lines, line)) {
        last = line;
        for (const auto& file : files) {
            // The ": " after the path keeps a file from being credited with the line of another
            // whose name merely begins the same way.
            if (line.rfind(file.string() + ": ", 0) == 0) {
                // A file may have several lines, so the set keeps each name once; the loop below
                // then finds the files that had none.
                reported.insert(file.filename().string());
                EXPECT_NE(line.find(": expected "), std::string::npos) << line;
                EXPECT_NE(line.find(", found "), std::string::npos) << line;
            }
        }
    }
    for (const auto& file : files) {
        EXPECT_TRUE(reported.contains(file.filename().string())) << file << " not reported in\n" << out.str();
    }
    // The one level a broken set names that can be read is also on the command line.
    EXPECT_EQ(last.rfind("validate: " + std::to_string(files.size()) + " files checked, ", 0), 0U) << last;
}

}  // namespace
