/*
 * Puts a shell script in the place of the editor's executable, lets the launcher start it, and
 * compares the arguments the script wrote to a file with the expected command line.
 */
#include "app/EditorLauncher.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "engine/debug/DebugOptions.h"
#include "support/TempFolder.h"
#include "support/TestData.h"

namespace {

namespace fs = std::filesystem;

std::string WaitForFile(const fs::path& file) {
    for (int i = 0; i < 500 && !fs::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The shell creates the file before echo fills it, so existing is not enough; the pause gives
    // the text time to arrive. If the file never appears, the result is empty and the caller's
    // comparison fails.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The console's action opens the editor on the very file the level being played came from.
TEST(EditorLauncher, TheConsolesActionOpensTheEditorOnTheFileOfTheLevelPlayed) {
    const TempFolder folder;
    const fs::path said = folder.path() / "arguments";
    const fs::path fake = folder.path() / "fake-popcascade";
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before it is launched.
    std::ofstream(fake) << "#!/bin/sh\necho \"$@\" > \"" << said.string() << "\"\n";
    fs::permissions(fake, fs::perms::owner_all);
    const GameData data = TestData::Load(TestData::kShipped);
    EditorLauncher launcher(fake, data, TestData::Assets(), folder.path());
    engine::DebugOptions options;
    launcher.AddTo(options);
    ASSERT_NE(options.FindAction("EditLevel"), nullptr);
    EXPECT_EQ(options.FindAction("EditLevel")->category, "Level");

    ASSERT_TRUE(launcher.Open(4).ok());
    const std::string arguments = WaitForFile(said);
    const fs::path level = fs::weakly_canonical(TestData::Assets() / "levels" / "level02.json");
    EXPECT_EQ(arguments, "edit " + level.string() + " --assets-dir " + TestData::Assets().string() +
                             " --data-dir " + folder.path().string() + "\n");
}

}  // namespace
