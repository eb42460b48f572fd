#include "config/AssetValidator.h"

#include <filesystem>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path Assets = PC_ASSETS_DIR;
const fs::path Broken = fs::path(PC_TEST_DATA_DIR) / "broken";

TEST(AssetValidator, ShippedAssetsPass) {
    std::ostringstream out;
    EXPECT_EQ(AssetValidator::Run({}, Assets, out), AssetValidator::Valid) << out.str();
    EXPECT_EQ(out.str(), "validate: 2 files checked, no problems\n");
}

TEST(AssetValidator, EveryBrokenExampleIsReportedAndTheRunFails) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Broken)) {
        files.push_back(entry.path());
    }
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
            if (line.rfind(file.string() + ": ", 0) == 0) {
                reported.insert(file.filename().string());
                EXPECT_NE(line.find(": expected "), std::string::npos) << line;
                EXPECT_NE(line.find(", found "), std::string::npos) << line;
            }
        }
    }
    for (const auto& file : files) {
        EXPECT_TRUE(reported.contains(file.filename().string())) << file << " not reported in\n" << out.str();
    }
    EXPECT_EQ(last.rfind("validate: " + std::to_string(files.size()) + " files checked, ", 0), 0U) << last;
}

}  // namespace
