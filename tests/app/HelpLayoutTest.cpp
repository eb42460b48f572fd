/*
 * Checks the wrapping of help text, first on small strings laid out at a width of 50, then on what
 * the real executable prints for --help. Lines serves the checks on widths and columns, Words the
 * check that wrapping loses, adds or reorders nothing.
 */
#include "app/HelpLayout.h"

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameProcess.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty last line, but blank lines in between are kept.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The words of a text, whatever its line breaks and indents.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

TEST(HelpLayout, ALongEntryContinuesUnderItsDescriptionAndKeepsEveryWord) {
    // The description starts at column 24 (2 spaces, 15 characters of option, 7 spaces), which is
    // where continuation lines must start too.
    const std::string entry =
        "  --until-level N       with --bot: play the whole game (panels, menu, purchases) until level N "
        "is completed, and print a balance table\n"
        "                        e.g. popcascade --bot\n";
    const std::string short_line = "Options:\n";
    const std::string laid_out = HelpLayout::Wrapped(short_line + entry, 50);
    const auto lines = Lines(laid_out);
    ASSERT_GE(lines.size(), 5U) << laid_out;
    EXPECT_EQ(lines[0], "Options:");
    // Exactly 50 characters, 24 before the description and 26 of it, so a line may fill the width
    // completely.
    EXPECT_EQ(lines[1], "  --until-level N       with --bot: play the whole");
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 50U) << lines[i];
        EXPECT_EQ(lines[i].find_first_not_of(' '), 24U) << lines[i];
        EXPECT_NE(lines[i].back(), ' ') << lines[i];
    }
    EXPECT_EQ(Words(laid_out), Words(short_line + entry));
}

TEST(HelpLayout, AWordLongerThanTheRoomStaysWholeOnItsOwnLine) {
    // Only 26 of the 50 columns are left for the description, so 40 characters cannot fit even on
    // a fresh line.
    const std::string word(40, 'x');
    const auto lines = Lines(HelpLayout::Wrapped("  -a                    see " + word + " then", 50));
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], "  -a                    see");
    EXPECT_EQ(lines[1], std::string(24, ' ') + word);
    EXPECT_EQ(lines[2], std::string(24, ' ') + "then");
}

// As a person sees it in an 80-column terminal: no line wider, no example broken.
TEST(HelpLayout, TheProgramsHelpFitsEightyColumnsWithEveryExampleOnOneLine) {
    GameProcess game({"--help"});
    const GameProcess::Ended ended = game.Wait(std::chrono::milliseconds(30000));
    ASSERT_TRUE(ended.exited && ended.status == 0) << ended.err;
    const auto lines = Lines(ended.out);
    // Keeps the loop below from passing on missing or nearly empty output.
    ASSERT_GT(lines.size(), 20U);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LT(lines[i].size(), 80U) << lines[i];
        // An example starts with "e.g. " in the description column; if the next line starts in
        // that column too, it is taken as the example running on.
        const bool example = lines[i].find_first_not_of(' ') == 24 && lines[i].find("e.g. ") == 24;
        if (example && i + 1 < lines.size()) {
            EXPECT_NE(lines[i + 1].find_first_not_of(' '), 24U)
                << "an example goes on past its line: " << lines[i] << "\n"
                << lines[i + 1];
        }
    }
}

}  // namespace
