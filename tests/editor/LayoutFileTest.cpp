/*
 * Checks how levels are opened from disk and saved to it. Open returns whatever could be read
 * together with findings, so a damaged or absent file still yields a layout. Save writes a layout
 * with problems only if its last argument gives consent, and answers with an outcome and a
 * message. ConfigLoader then tells whether the game accepts what was written.
 */
#include "editor/LayoutFile.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "config/ConfigLoader.h"
#include "editor/LevelWriter.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The temporary stream closes before the return, so Open finds the whole text. A file of the same
// name is overwritten, which lets the cases share one.
fs::path Written(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
    return file;
}

// A file that cannot be opened gives an empty text, not an error.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Damaged files open with what could be read and every problem the game would print.
TEST(LayoutFile, ADamagedFileOpensWhatCanBeReadWithItsProblems) {
    const TempFolder folder;
    struct Case {
        const char* name;
        const char* text;
        std::size_t walls;  // read
        std::size_t problems;
        const char* problem;  // part of the first problem
    };
    // In the third case the 7 is skipped and both its neighbours are kept, so two walls are read,
    // while the problem names /walls/1, the place in the file. A breakCount of -3 is reported, but
    // its wall is still read.
    const Case cases[] = {
        {"syntax", "{\"walls\": [", 0, 1, "expected valid JSON"},
        {"not a level", "[1, 2]", 0, 1, "expected an object"},
        {"a wall that is no object among good ones",
         R"({"obstacles": [], "fans": [], "bands": [], "circles": [],
             "walls": [{"position": [1, 0, 1], "rotation": [0, 0, 0], "breakable": false, "breakCount": 0}, 7,
                       {"position": [2, 0, 1], "rotation": [0, 0, 0], "breakable": true, "breakCount": 2}]})",
         2, 1, "/walls/1: expected an object"},
        {"out of bounds",
         R"({"obstacles": [], "fans": [], "bands": [], "circles": [],
             "walls": [{"position": [1, 0, 1], "rotation": [0, 0, 0], "breakable": true, "breakCount": -3}]})",
         1, 1, "/walls/0/breakCount"},
        {"missing list", R"({"obstacles": [], "fans": [], "bands": [], "circles": []})", 0, 1, "/walls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto opened = LayoutFile::Open(Written(folder.path() / "level.json", c.text));
        EXPECT_EQ(opened.layout.walls.size(), c.walls);
        std::size_t problems = 0;
        for (const auto& finding : opened.findings) {
            problems += finding.problem ? 1 : 0;
        }
        // Each case expects one problem, so past this point the findings are not empty and front()
        // is valid.
        ASSERT_EQ(problems, c.problems);
        EXPECT_NE(opened.findings.front().message.find(c.problem), std::string::npos)
            << opened.findings.front().message;
    }
    const auto missing = LayoutFile::Open(folder.path() / "none.json");
    EXPECT_EQ(missing.layout, Layout{});
    ASSERT_EQ(missing.findings.size(), 1U);
    EXPECT_TRUE(missing.findings[0].problem);
}

TEST(LayoutFile, ALayoutWithProblemsIsWrittenOnlyWithConsentAndTheAnswerSaysTheGameRefusesIt) {
    const TempFolder folder;
    Layout good;
    good.walls.push_back({});
    const fs::path file = folder.path() / "level.json";
    const auto saved = LayoutFile::Save(good, file, false);
    EXPECT_EQ(saved.outcome, LayoutFile::Saved::Outcome::Written);
    EXPECT_TRUE(ConfigLoader::LoadLevelConfig(file).ok());
    const std::string good_text = Read(file);

    Layout bad = good;
    bad.walls[0].BreakCount = -1;
    // The refusal names the wrong field and says that a playable level would be lost; the file
    // keeps its old text.
    const auto refused = LayoutFile::Save(bad, file, false);
    EXPECT_EQ(refused.outcome, LayoutFile::Saved::Outcome::NeedsConsent);
    EXPECT_NE(refused.message.find("/walls/0/breakCount"), std::string::npos) << refused.message;
    EXPECT_NE(refused.message.find("replaces " + file.string() + ", a level the game plays"),
              std::string::npos)
        << refused.message;
    EXPECT_EQ(Read(file), good_text);

    const auto forced = LayoutFile::Save(bad, file, true);
    EXPECT_EQ(forced.outcome, LayoutFile::Saved::Outcome::Written);
    EXPECT_NE(forced.message.find("which the game refuses"), std::string::npos) << forced.message;
    EXPECT_FALSE(ConfigLoader::LoadLevelConfig(file).ok());

    // Over a file the game refuses already, the answer does not speak of replacing a good one.
    const auto again = LayoutFile::Save(bad, file, false);
    EXPECT_EQ(again.outcome, LayoutFile::Saved::Outcome::NeedsConsent);
    EXPECT_EQ(again.message.find("a level the game plays"), std::string::npos) << again.message;
}

TEST(LayoutFile, AFileThatCannotBeWrittenIsAFailureWithItsReason) {
    const TempFolder folder;
    // An empty layout gives no cause to ask for consent, so the outcome is Failed because of the
    // folder that does not exist.
    const auto saved = LayoutFile::Save(Layout{}, folder.path() / "no-such-folder" / "level.json", false);
    EXPECT_EQ(saved.outcome, LayoutFile::Saved::Outcome::Failed);
    EXPECT_NE(saved.message.find("No such file or directory"), std::string::npos) << saved.message;
}

}  // namespace
