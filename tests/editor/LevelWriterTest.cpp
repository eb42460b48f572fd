/*
 * Checks that what LevelWriter produces can be read back by ConfigLoader without loss. Shipped
 * levels travel through real files: loaded, written to a temporary folder, loaded again and
 * compared as Layout values and as text. A small hand-built layout pins the exact text, and random
 * fans go through JSON in memory to compare floats bit by bit. A write to an impossible path
 * covers the error status.
 */
#include "editor/LevelWriter.h"

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "config/ConfigLoader.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A failed load is recorded and yields an empty Layout, so the caller carries on to its own
// comparisons. ASSERT_TRUE cannot be used here because it needs a function returning void.
Layout Loaded(const fs::path& file) {
    auto result = ConfigLoader::LoadLevelConfig(file);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.message());
    return result.ok() ? Layout::From(result.value()) : Layout{};
}

// Directory iteration has no guaranteed order, so the sort keeps runs and their traces comparable.
// The level set file shares the folder but is not a level, so it is skipped.
std::vector<fs::path> ShippedLevels() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(PC_ASSETS_DIR) / "levels")) {
        if (entry.path().filename() != "levelset.json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(LevelWriter, EveryShippedLevelWrittenLoadsBackMemberForMemberAndWritesTheSameBytesAgain) {
    const TempFolder folder;
    const auto files = ShippedLevels();
    // Without a minimum count, an empty folder would let the loop below pass having checked
    // nothing.
    ASSERT_GE(files.size(), 20U);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const Layout shipped = Loaded(file);
        const fs::path written = folder.path() / file.filename();
        ASSERT_TRUE(LevelWriter::Write(shipped, written).ok());
        const Layout again = Loaded(written);
        EXPECT_EQ(again, shipped);
        // Both sides are the writer's own text, so a shipped file may be formatted differently and
        // still pass.
        EXPECT_EQ(LevelWriter::ToText(again), LevelWriter::ToText(shipped));
        EXPECT_FALSE(fs::exists(written.string() + ".saving"));
    }
}

// The whole text of a small layout: the lists in the loader's order, one piece to a line,
// members in their table order, numbers in their shortest form.
TEST(LevelWriter, WritesIndentedOnePieceToALineWithMembersInFileOrder) {
    Layout layout;
    layout.obstacles.push_back({{0.5F, 0.0F, -1.25F}, {0.0F, 45.0F, 0.0F}, ObstacleType::Pentagon});
    layout.bands.push_back({{0.0F, 0.0F, 0.85F}, {}, {2.0F, 1.0F, 0.3F}, true});
    layout.walls.push_back({{-1.75F, 0.0F, 3.0F}, {0.0F, 90.0F, 0.0F}, true, 3});
    // A default wall shows that default values are written out too, just as the untouched fans
    // list still appears as an empty array.
    layout.walls.push_back({});
    Circle circle;
    circle.Position = {1.0F, 0.0F, 2.0F};
    circle.Radius = 0.8F;
    circle.Angle = 30.0F;
    // Positions and rotations of these obstacles do not reach the text; a circle lists its
    // obstacles by type name alone.
    circle.CircleObstacles = {{{}, {}, ObstacleType::Line}, {{}, {}, ObstacleType::Hexagon}};
    circle.Speed = -55.0F;
    layout.circles.push_back(circle);
    EXPECT_EQ(
        LevelWriter::ToText(layout),
        "{\n"
        "  \"obstacles\": [\n"
        "    {\"position\": [0.5, 0.0, -1.25], \"rotation\": [0.0, 45.0, 0.0], \"type\": \"Pentagon\"}\n"
        "  ],\n"
        "  \"fans\": [],\n"
        "  \"bands\": [\n"
        "    {\"position\": [0.0, 0.0, 0.85], \"rotation\": [0.0, 0.0, 0.0], \"scale\": [2.0, 1.0, 0.3], "
        "\"fast\": true}\n"
        "  ],\n"
        "  \"walls\": [\n"
        "    {\"position\": [-1.75, 0.0, 3.0], \"rotation\": [0.0, 90.0, 0.0], \"breakable\": true, "
        "\"breakCount\": 3},\n"
        "    {\"position\": [0.0, 0.0, 0.0], \"rotation\": [0.0, 0.0, 0.0], \"breakable\": false, "
        "\"breakCount\": 0}\n"
        "  ],\n"
        "  \"circles\": [\n"
        "    {\"position\": [1.0, 0.0, 2.0], \"radius\": 0.8, \"angle\": 30.0, \"obstacles\": [\"Line\", "
        "\"Hexagon\"], \"speed\": -55.0}\n"
        "  ]\n"
        "}\n");
}

// Any float a designer can reach, however many digits it takes, reads back exactly.
TEST(LevelWriter, EveryFloatReadsBackAsTheSameFloat) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-50.0F, 50.0F);
    Layout layout;
    for (int i = 0; i < 200; ++i) {
        Fan fan;
        // The factors spread magnitudes from about 5e-5 up to 5e7, so short and long exponents are
        // both exercised.
        fan.Position = {spread(random), spread(random) * 1e-6F, spread(random) * 1e6F};
        // Awkward values: a direct neighbour of a random float, a negative zero and a fraction
        // with no finite binary form.
        fan.Rotation = {std::nextafter(spread(random), 0.0F), -0.0F, 1.0F / 3.0F};
        fan.Scale = {std::abs(spread(random)), 1e-30F, 3.4e38F};
        fan.Speed = spread(random);
        layout.fans.push_back(fan);
    }
    const auto read = ConfigLoader::ReadLevelConfig(LevelWriter::ToJson(layout), "fans.json");
    // Must come before the level is dereferenced below.
    ASSERT_TRUE(read.problems.empty()) << read.problems.front();
    const Layout again = Layout::From(*read.level);
    ASSERT_EQ(again.fans.size(), layout.fans.size());
    for (std::size_t i = 0; i < layout.fans.size(); ++i) {
        using Bits = std::array<std::uint32_t, sizeof(Fan) / sizeof(std::uint32_t)>;
        // Comparing bits catches a lost sign on -0.0, which == would accept as equal to 0.0.
        EXPECT_EQ(std::bit_cast<Bits>(again.fans[i]), std::bit_cast<Bits>(layout.fans[i])) << "fan " << i;
    }
}

TEST(LevelWriter, AFailedWriteSaysWhyAndLeavesTheFileAsItWas) {
    const TempFolder folder;
    // The parent folder is not created, which is what makes the write fail.
    const fs::path file = folder.path() / "missing-folder" / "level.json";
    const engine::Status written = LevelWriter::Write(Layout{}, file);
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.message().find("cannot write " + file.string()), std::string::npos)
        << written.message();
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
