/*
 * Folders::Resolve is run against an imitation install tree in a temporary folder, to check which
 * assets and data folders it settles on and what it reports when it fails. The fixture fills in
 * the places the platform would supply, and each test then creates folders, changes options and
 * resolves again on the same object. Results therefore carry over from one call to the next, which
 * one test uses to check that a failure leaves the data folder unchanged.
 */
#include "engine/platform/Folders.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

using engine::Folders;

namespace {

struct FoldersFixture : testing::Test {
    FoldersFixture() {
        std::filesystem::create_directories(root.path() / "prefix" / "bin");
        // As the platform names it, with a separator at its end.
        places.executableDir = root.path() / "prefix" / "bin" / "";
        // Counts its calls, so a test can tell whether the preference path was asked for at all.
        places.preferencePath = [this] {
            ++preference_asks;
            return root.path() / "home" / "popcascade";
        };
        // Equal to the executable's folder, which stands for running from the build tree and makes
        // the source assets a candidate.
        places.buildDir = places.executableDir;
        places.sourceAssetsDir = root.path() / "source" / "assets";
    }
    void Make(const std::filesystem::path& folder) { std::filesystem::create_directories(folder); }

    TempFolder root;
    Folders::Places places;
    int preference_asks = 0;
    engine::LaunchOptions options;
    Folders folders;
};

}  // namespace

TEST_F(FoldersFixture, AssetsAreLookedForBesideTheExecutableThenUnderThePrefixThenInTheSource) {
    const auto beside = root.path() / "prefix" / "bin" / "assets";
    const auto shared = root.path() / "prefix" / "share" / "popcascade" / "assets";
    const auto source = places.sourceAssetsDir;

    const engine::Status none = folders.Resolve(options, places);
    EXPECT_FALSE(none.ok());
    EXPECT_NE(none.message().find(source.string()), std::string::npos) << none.message();
    EXPECT_NE(none.message().find("--assets-dir"), std::string::npos);

    // Made from the least preferred to the most preferred. The earlier folders stay in place, so
    // each pass shows the new one winning over those below it.
    for (const auto& [made, expected] : {std::pair{source, source}, {shared, shared}, {beside, beside}}) {
        Make(made);
        ASSERT_TRUE(folders.Resolve(options, places).ok());
        EXPECT_EQ(folders.assets(), expected);
    }

    options.assetsDir = root.path() / "mine";
    // All three usual folders exist by now, yet a missing folder named by option is an error and
    // not a reason to fall back.
    EXPECT_FALSE(folders.Resolve(options, places).ok());
    Make(*options.assetsDir);
    ASSERT_TRUE(folders.Resolve(options, places).ok());
    EXPECT_EQ(folders.assets(), *options.assetsDir);
}

TEST_F(FoldersFixture, AnExecutableAwayFromItsBuildFolderNeverLooksInTheSource) {
    Make(places.sourceAssetsDir);
    // The source assets exist, but the build folder now differs from the executable's, so they are
    // neither used nor listed in the message.
    places.buildDir = root.path() / "build";
    Make(places.buildDir);

    const engine::Status status = folders.Resolve(options, places);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "cannot find the game's assets (looked in " +
                                    (root.path() / "prefix" / "bin" / "assets").string() + ", " +
                                    (root.path() / "prefix" / "share" / "popcascade" / "assets").string() +
                                    "): pass --assets-dir DIR");
}

TEST_F(FoldersFixture, TheDataFolderIsCreatedAndThePreferencePathAskedOnlyWhenNeeded) {
    Make(places.sourceAssetsDir);
    ASSERT_TRUE(folders.Resolve(options, places).ok());
    EXPECT_EQ(preference_asks, 1);
    EXPECT_TRUE(std::filesystem::is_directory(root.path() / "home" / "popcascade"));

    options.dataDir = root.path() / "Daten ü" / "nested";
    ASSERT_TRUE(folders.Resolve(options, places).ok());
    // Still one: with a data folder given, the callback is not called again.
    EXPECT_EQ(preference_asks, 1);
    EXPECT_TRUE(std::filesystem::is_directory(*options.dataDir));
    EXPECT_EQ(folders.storeFile(), *options.dataDir / "progress.db");
    EXPECT_EQ(folders.analyticsFile(), *options.dataDir / "analytics.jsonl");

    // A file where the folder should be.
    const auto blocked = root.path() / "blocked";
    // A regular file at that path keeps the directory from being created.
    std::ofstream(blocked) << "x";
    options.dataDir = blocked;
    const engine::Status status = folders.Resolve(options, places);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("--data-dir"), std::string::npos);
    EXPECT_EQ(folders.data(), root.path() / "Daten ü" / "nested");  // unchanged on failure
}
