/*
 * Runs the game's executable once per row of a table and checks how it ended and how its first
 * line of output begins. Each row goes through GameProcess, whose Wait closes the child's input,
 * collects both output streams and kills a child that outlasts the limit.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameProcess.h"
#include "support/TempFolder.h"

namespace {

// Without a newline find gives npos, so the whole text is returned; empty text stays empty.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Each command line as a person types it: its exit status and the first line it says.
TEST(ExecutableCommandLine, EachCommandLineEndsWithItsStatusAndSaysWhatItDid) {
    // Exit statuses run from 0 to 255, so -1 cannot be mistaken for one.
    constexpr int kStillRunning = -1;  // stopped by the test after a moment
    constexpr const char* kUsage = "Usage: popcascade [command] [options]";
    // In the order the table reads best; the padding of a table of cases costs nothing.
    const struct {  // NOLINT(clang-analyzer-optin.performance.Padding)
        std::vector<std::string> arguments;
        bool withDataFolder;
        int status;
        bool onStandardOutput;
        std::string firstLine;  // what the line begins with
    } cases[] = {
        {{"-h"}, false, 0, true, kUsage},
        {{"--help"}, false, 0, true, kUsage},
        {{"help"}, false, 0, true, kUsage},
        {{"validate", "--help"}, false, 0, true, kUsage},
        {{"validate"}, false, 0, true, "validate: "},
        {{"validate", "--bot"},
         false,
         2,
         false,
         "popcascade: validate does not take --bot (it takes only --assets-dir, --verbose, --help)"},
        {{"validate", "--seed", "3"}, false, 2, false, "popcascade: validate does not take --seed"},
        {{"--script", "-", "--frames", "5"},
         true,
         2,
         false,
         "popcascade: --frames does not apply to --script"},
        {{"--headless", "--seed", "1"},
         true,
         kStillRunning,
         false,
         "popcascade: running headless until interrupted (Ctrl+C); --frames N stops after N frames"},
        {{"--headless", "--frames", "2", "--seed", "1"}, true, 0, false, ""},
        // The seed drawn for a run is said only when asked for.
        {{"--headless", "--frames", "2"}, true, 0, false, ""},
        {{"--headless", "--frames", "2", "--verbose"}, true, 0, false, "popcascade: seed "},
        {{"edit", "a.json", "b.json"}, true, 2, false, "popcascade: edit takes one level file"},
        {{"edit", "--bot"}, false, 2, false, "popcascade: edit does not take --bot"},
        {{"-x"}, false, 2, false, "popcascade: unexpected argument '-x' (see popcascade --help)"},
        {{"--frames", "zero"},
         false,
         2,
         false,
         "popcascade: --frames expects a whole number of at least 1, not 'zero' (see popcascade --help)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // Names the row in failure messages; front() needs every row to have at least one
        // argument.
        SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : ""));
        // Declared before the process so that it is destroyed after it, and the child is gone
        // before its folder is.
        TempFolder data;
        if (c.withDataFolder) {
            arguments.insert(arguments.end(), {"--data-dir", data.path().string()});
        }
        GameProcess game(arguments);
        const GameProcess::Ended ended =
            game.Wait(std::chrono::milliseconds(c.status == kStillRunning ? 1500 : 30000));
        // Such a row passes when Wait had to kill the child after 1500 ms, which leaves exited
        // false; the other rows get 30 seconds to end by themselves.
        if (c.status == kStillRunning) {
            EXPECT_FALSE(ended.exited) << ended.err;
        } else {
            ASSERT_TRUE(ended.exited) << ended.err;
            EXPECT_EQ(ended.status, c.status) << ended.err;
        }
        const std::string said = FirstLine(c.onStandardOutput ? ended.out : ended.err);
        EXPECT_TRUE(said.starts_with(c.firstLine)) << said;
        // Every text starts with an empty string, so the check above cannot fail for a row that
        // expects silence. Comparing emptiness does: "--headless --frames 2 --seed 1" must leave
        // standard error without a first line.
        EXPECT_EQ(said.empty(), c.firstLine.empty()) << said;
    }
}

}  // namespace
