/*
 * Checks what the configuration loader accepts, warns about and refuses, for the game
 * configuration, single levels and level sets. Each load returns a result: ok() with a value and
 * perhaps warnings, or not ok() with problems that message() gives as text. The tests read shipped
 * files, prepared broken files, or files written to a temporary folder, and many run a table of
 * cases. Expected texts are mostly searched for as parts of a message, so a case may leave out the
 * file name or the tail.
 */
#include "config/ConfigLoader.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "config/Layers.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path Assets = PC_ASSETS_DIR;
const fs::path Broken = fs::path(PC_TEST_DATA_DIR) / "broken";

// Puts each problem on its own line, for failure output and for searching all of them at once.
std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& problem : problems) {
        text += problem + "\n";
    }
    return text;
}

TEST(ConfigLoader, ShippedGameConfigurationLoadsWithItsValues) {
    const auto result = ConfigLoader::LoadGameConfig(Assets / "config" / "game.json");
    ASSERT_TRUE(result.ok()) << Joined(result.problems());
    const auto& config = result.value();
    // The file lists layers by name, so this compares the mask built from those names with the one
    // the code computes itself.
    EXPECT_EQ(config.WallLayerMask(), Layers::Mask(Layer::Wall));
    EXPECT_EQ(config.GroundLayerMask(), Layers::Mask(Layer::Ground));
    // Six is also the fewest the loader takes; a broken example further down is refused for having
    // less.
    EXPECT_EQ(config.PopMaterials().size(), 6U);
    EXPECT_EQ(config.IncrementalButtonSprites().size(), 4U);
    EXPECT_GT(config.BallSpeed(), 0.0F);
    // An ASSERT, because front() on an empty curve would be undefined.
    ASSERT_FALSE(config.BlendKeyEase().empty());
    EXPECT_FLOAT_EQ(config.BlendKeyEase().front().Time, 0.0F);
}

TEST(ConfigLoader, ShippedLevelSetLoadsTwentyLevelsOrMoreUsingEveryKindOfPiece) {
    // The second argument is the folder that the level files must lie inside.
    const auto result = ConfigLoader::LoadLevelSetConfig(Assets / "levels" / "levelset.json", Assets);
    ASSERT_TRUE(result.ok()) << Joined(result.problems());
    const auto& set = result.value();
    ASSERT_GE(set.LevelConfigs().size(), 20U);
    std::set<ObstacleType> types;
    // The flags gather over the whole set, so no single level has to hold every kind of piece.
    bool plain_wall = false, breakable_wall = false, fast = false, slow = false, fan = false;
    bool turns_left = false, turns_right = false;
    for (const auto* level : set.LevelConfigs()) {
        for (const auto& obstacle : level->ObstacleList()) {
            types.insert(obstacle.Type);
        }
        for (const auto& wall : level->WallList()) {
            (wall.Breakable ? breakable_wall : plain_wall) = true;
        }
        for (const auto& band : level->BandList()) {
            (band.Fast ? fast : slow) = true;
        }
        fan = fan || !level->FanList().empty();
        for (const auto& circle : level->CircleList()) {
            // The sign of the speed gives the direction; a ring at speed 0 counts for neither.
            turns_left = turns_left || circle.Speed > 0.0F;
            turns_right = turns_right || circle.Speed < 0.0F;
            // Pieces carried by a ring count as well, so a type that appears only on rings is
            // still covered.
            for (const auto& obstacle : circle.CircleObstacles) {
                types.insert(obstacle.Type);
            }
        }
    }
    // The five types are Rectangle, Cylinder, Hexagon, Pentagon and Line, the names the loader
    // lists when it refuses an unknown one.
    EXPECT_EQ(types.size(), 5U);
    EXPECT_TRUE(plain_wall && breakable_wall && fast && slow && fan && turns_left && turns_right);
}

// One record in each of the five lists, with values such as -120, false and 4 that a field left
// unread would be unlikely to show by chance.
TEST(ConfigLoader, ReadsEveryFieldOfALevel) {
    const TempFolder folder;
    const fs::path& dir = folder.path();
    std::ofstream(dir / "level.json") << R"({
      "obstacles": [{"position": [1, 0, 2], "rotation": [0, 45, 0], "type": "Pentagon"}],
      "fans": [{"position": [0, 0, -1], "rotation": [0, 10, 0], "scale": [1.5, 1, 1.5], "speed": -120}],
      "bands": [{"position": [0.5, 0, 0], "rotation": [0, 90, 0], "scale": [2, 1, 0.5], "fast": false}],
      "walls": [{"position": [-1, 0, 3], "rotation": [0, 30, 0], "breakable": true, "breakCount": 4}],
      "circles": [{"position": [0, 0, 1], "radius": 1.25, "angle": 90, "obstacles": ["Line", "Hexagon"], "speed": -45}]
    })";
    const auto result = ConfigLoader::LoadLevelConfig(dir / "level.json");
    ASSERT_TRUE(result.ok()) << Joined(result.problems());
    const auto& level = result.value();
    // Each size is asserted before its list is indexed, since operator[] on a vector does not
    // check the range.
    ASSERT_EQ(level.ObstacleList().size(), 1U);
    EXPECT_EQ(level.ObstacleList()[0].Type, ObstacleType::Pentagon);
    EXPECT_EQ(level.ObstacleList()[0].Position, glm::vec3(1, 0, 2));
    EXPECT_EQ(level.ObstacleList()[0].Rotation, glm::vec3(0, 45, 0));
    ASSERT_EQ(level.FanList().size(), 1U);
    EXPECT_EQ(level.FanList()[0].Scale, glm::vec3(1.5F, 1, 1.5F));
    // Negative speeds must come through with their sign, here and for the ring below.
    EXPECT_FLOAT_EQ(level.FanList()[0].Speed, -120.0F);
    ASSERT_EQ(level.BandList().size(), 1U);
    EXPECT_FALSE(level.BandList()[0].Fast);
    ASSERT_EQ(level.WallList().size(), 1U);
    EXPECT_TRUE(level.WallList()[0].Breakable);
    EXPECT_EQ(level.WallList()[0].BreakCount, 4);
    ASSERT_EQ(level.CircleList().size(), 1U);
    const auto& circle = level.CircleList()[0];
    EXPECT_FLOAT_EQ(circle.Radius, 1.25F);
    EXPECT_FLOAT_EQ(circle.Angle, 90.0F);
    EXPECT_FLOAT_EQ(circle.Speed, -45.0F);
    ASSERT_EQ(circle.CircleObstacles.size(), 2U);
    // In the file a ring names its pieces by type alone; they become records here and must keep
    // the order in which they were written.
    EXPECT_EQ(circle.CircleObstacles[0].Type, ObstacleType::Line);
    EXPECT_EQ(circle.CircleObstacles[1].Type, ObstacleType::Hexagon);
}

// A level made of one record: `list` holding `record`, the other lists empty.
fs::path WriteLevel(const fs::path& dir, const std::string& list, const std::string& record) {
    // All five lists have to be present, because a level without one of them is refused, as the
    // case level_missing_list.json shows.
    nlohmann::json level = {{"obstacles", nlohmann::json::array()},
                            {"fans", nlohmann::json::array()},
                            {"bands", nlohmann::json::array()},
                            {"walls", nlohmann::json::array()},
                            {"circles", nlohmann::json::array()}};
    level[list].push_back(nlohmann::json::parse(record));
    // The file is named after the list, so two cases for the same list write to the same path.
    // Each must be loaded before the next one is written.
    fs::path file = dir / (list + ".json");
    std::ofstream(file) << level.dump();
    return file;
}

// What the game can play loads; where a designer may not have meant it, with one warning line.
TEST(ConfigLoader, EveryPlayableValueLoadsAndPiecesOffANarrowBoardOnlyWarn) {
    TempFolder folder;
    // The limits are 4.6 for |z| and 2.53125 for |x|, with the radius added for a ring. The first
    // ring reaches 5 + 2 = 7 along z. The second breaks both limits, with 3 + 2 = 5 along z and 1
    // + 2 = 3 along x, but must give only the warning about the ends. The third reaches 2 + 1 = 3
    // along x. A radius, a scale or a breakCount of 0 loads without a warning.
    const struct {
        const char* list;
        const char* record;
        const char* warning;  // empty: none
    } cases[] = {
        // The rings laid out as the rules' own examples: both reach past the board's far end.
        {"circles",
         R"({"position": [0, 0, 5], "radius": 2, "angle": 90, "obstacles": ["Line", "Line", "Line", "Line"],
             "speed": 10})",
         "/circles/0/position: warning: a ring reaching beyond the ends of the board (|z| + radius <= 4.6) "
         "on every screen, found array [0,0,5]"},
        {"circles",
         R"({"position": [1, 0, 3], "radius": 2, "angle": 0, "obstacles": ["Hexagon", "Hexagon", "Hexagon",
             "Hexagon"], "speed": -10})",
         "/circles/0/position: warning: a ring reaching beyond the ends of the board"},
        {"circles", R"({"position": [2, 0, 0], "radius": 1, "angle": 0, "obstacles": ["Line"], "speed": 0})",
         "/circles/0/position: warning: a ring reaching outside the board of a 9:16 screen (|x| + radius <= "
         "2.53125); wider screens show more"},
        {"circles", R"({"position": [0, 0, 1], "radius": 0, "angle": 0, "obstacles": ["Line"], "speed": 5})",
         ""},
        {"obstacles", R"({"position": [3.2, 0, 1], "rotation": [0, 0, 0], "type": "Hexagon"})",
         "/obstacles/0/position: warning: a piece outside the board of a 9:16 screen (|x| <= 2.53125); wider "
         "screens show more, found array [3.2,0,1]"},
        {"bands", R"({"position": [0, 0, -4.8], "rotation": [0, 0, 0], "scale": [1, 1, 1], "fast": true})",
         "/bands/0/position: warning: a piece beyond the ends of the board (|z| <= 4.6) on every screen"},
        {"bands", R"({"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [2, 1, 0], "fast": false})", ""},
        {"fans", R"({"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [0, 0, 0], "speed": 90})", ""},
        {"walls", R"({"position": [0, 0, 1], "rotation": [0, 0, 0], "breakable": true, "breakCount": 0})",
         ""},
    };
    for (const auto& c : cases) {
        // WriteLevel runs as an argument, so the file is written and closed before the loader
        // opens it.
        const auto result = ConfigLoader::LoadLevelConfig(WriteLevel(folder.path(), c.list, c.record));
        // A warning must not turn into a refusal, so ok() is required of every case, with or
        // without an expected warning.
        ASSERT_TRUE(result.ok()) << c.record << "\n" << Joined(result.problems());
        if (std::string(c.warning).empty()) {
            EXPECT_TRUE(result.warnings().empty()) << Joined(result.warnings());
            continue;
        }
        // Exactly one, so that a piece off the board is not reported twice for the same position.
        ASSERT_EQ(result.warnings().size(), 1U) << c.record << "\n" << Joined(result.warnings());
        EXPECT_NE(result.warnings()[0].find(c.warning), std::string::npos) << result.warnings()[0];
        // The printed report has one line per warning, so the text itself may not hold a line
        // break.
        EXPECT_EQ(result.warnings()[0].find('\n'), std::string::npos);
    }
}

// What no level can hold, or what would put the player in a level that cannot be played.
TEST(ConfigLoader, ValuesOutsideWhatAPieceCanBeAreStillRefused) {
    TempFolder folder;
    // These lie just past what the table above lets through: breakCount 0 loads and -1 does not,
    // and the same goes for a scale of 0 against -1 and a radius of 0 against -0.5. The number
    // 1e39 fits a double, so WriteLevel can parse it, but it is above the largest float, about
    // 3.4e38.
    const struct {
        const char* list;
        const char* record;
        const char* problem;
    } cases[] = {
        {"walls", R"({"position": [0, 0, 1], "rotation": [0, 0, 0], "breakable": true, "breakCount": -1})",
         "/walls/0/breakCount: expected an integer >= 0, found number -1"},
        {"bands", R"({"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, -1, 1], "fast": true})",
         "/bands/0/scale: expected three numbers >= 0, found array [1,-1,1]"},
        {"circles",
         R"({"position": [0, 0, 0], "radius": -0.5, "angle": 0, "obstacles": ["Line"], "speed": 0})",
         "/circles/0/radius: expected a number >= 0, found number -0.5"},
        // A ring without a centre is not weighed against the board.
        {"circles", R"({"radius": 10, "angle": 0, "obstacles": ["Line"], "speed": 0})",
         "/circles/0/position: expected an array of 3 numbers, found nothing (missing member)"},
        {"obstacles", R"({"position": [0, 0], "rotation": [0, 0, 0], "type": "Line"})",
         "/obstacles/0/position: expected an array of 3 numbers, found array [0,0]"},
        // Read as a float, it would be an infinity that no file can be written with again.
        {"obstacles", R"({"position": [1e39, 0, 0], "rotation": [0, 0, 0], "type": "Line"})",
         "/obstacles/0/position/0: expected a number, found number 1e+39"},
    };
    for (const auto& c : cases) {
        const auto result = ConfigLoader::LoadLevelConfig(WriteLevel(folder.path(), c.list, c.record));
        // The message is looked at only once the load has failed, as a loaded level has no problem
        // to describe.
        ASSERT_FALSE(result.ok()) << c.record;
        EXPECT_NE(result.message().find(c.problem), std::string::npos) << result.message();
    }
}

// Upgrade steps may lower a value, so long as every upgrade level keeps what the base may hold.
TEST(ConfigLoader, AMemberTheGameAddsToTheFormatMayBeLeftOutButNotLeftEmpty) {
    TempFolder folder;
    auto config = nlohmann::json::parse(std::ifstream(Assets / "config" / "game.json"));
    const fs::path file = folder.path() / "game.json";
    // Starting from the shipped file and taking out one member means that nothing else can be the
    // cause of a refusal.
    config.erase("privacyPolicyUrl");
    std::ofstream(file) << config.dump();
    const auto without = ConfigLoader::LoadGameConfig(file);
    ASSERT_TRUE(without.ok()) << Joined(without.problems());
    // A missing address reads as an empty string, so code using the value needs no separate sign
    // for "not given".
    EXPECT_EQ(without.value().PrivacyPolicyUrl(), "");

    // Written out as empty, the same member is a mistake: the loader tells a member that is absent
    // from one that is there but blank.
    config["privacyPolicyUrl"] = "";
    // Opening the stream again empties the file first, so the new text replaces the old one whole.
    std::ofstream(file) << config.dump();
    const auto empty = ConfigLoader::LoadGameConfig(file);
    ASSERT_FALSE(empty.ok());
    EXPECT_NE(empty.message().find("/privacyPolicyUrl: expected a non-empty string"), std::string::npos)
        << empty.message();
}

TEST(ConfigLoader, UpgradeStepsMayBeNegativeWhileTheTopLevelKeepsTheBaseBounds) {
    TempFolder folder;
    const auto shipped = nlohmann::json::parse(std::ifstream(Assets / "config" / "game.json"));
    // The bound is checked at the top level, as base + step x (max level - 1). With step -2 and
    // max level 10, a base of 18 ends at 18 - 18 = 0 and loads, while 17 ends at -1 and is
    // refused. The ball count may reach 0, but the others must stay above it: a multiplier of 1.2
    // - 0.9 = 0.3 loads and 1.2 - 1.8 = -0.6 does not. Likewise a pop size of 0.75 - 0.45 = 0.3
    // loads and 0.75 - 0.9 = -0.15 does not.
    const struct {
        nlohmann::json changes;
        const char* problem;  // empty: loads
    } cases[] = {
        {{{"ballCountPerLevel", -2}, {"baseBallCount", 18}, {"ballCountMaxLevel", 10}}, ""},
        {{{"ballCountPerLevel", -2}, {"baseBallCount", 17}, {"ballCountMaxLevel", 10}},
         "/ballCountPerLevel: expected baseBallCount + ballCountPerLevel x (ballCountMaxLevel - 1) from 0 to "
         "1000, found number -2"},
        {{{"multiplierPerLevel", -0.1}, {"baseMultiplier", 1.2}, {"multiplierMaxLevel", 10}}, ""},
        {{{"multiplierPerLevel", -0.2}, {"baseMultiplier", 1.2}, {"multiplierMaxLevel", 10}},
         "/multiplierPerLevel: expected baseMultiplier + multiplierPerLevel x (multiplierMaxLevel - 1) > 0"},
        {{{"popSizePerLevel", -0.05}, {"basePopSize", 0.75}, {"popSizeMaxLevel", 10}}, ""},
        {{{"popSizePerLevel", -0.1}, {"basePopSize", 0.75}, {"popSizeMaxLevel", 10}},
         "/popSizePerLevel: expected basePopSize + popSizePerLevel x (popSizeMaxLevel - 1) > 0"},
        {{{"popTimePerLevel", -0.2}, {"basePopTime", 2.1}, {"popTimeMaxLevel", 10}}, ""},
        // With one level only, the step is never taken.
        {{{"popTimePerLevel", -100}, {"basePopTime", 2.1}, {"popTimeMaxLevel", 1}}, ""},
        {{{"cameraSpeed", -3}}, ""},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that the changes of one do not carry over into the next.
        auto config = shipped;
        // update() replaces the members named in the case and keeps the rest as shipped.
        config.update(c.changes);
        const fs::path file = folder.path() / "game.json";
        std::ofstream(file) << config.dump();
        const auto result = ConfigLoader::LoadGameConfig(file);
        if (std::string(c.problem).empty()) {
            ASSERT_TRUE(result.ok()) << c.changes << "\n" << Joined(result.problems());
            // A falling value within its bounds is ordinary, so it must not even warn.
            EXPECT_TRUE(result.warnings().empty()) << Joined(result.warnings());
            continue;
        }
        ASSERT_FALSE(result.ok()) << c.changes;
        // One bad step must give one problem, not one for each upgrade level it spoils.
        EXPECT_EQ(result.problems().size(), 1U) << Joined(result.problems());
        EXPECT_NE(result.message().find(c.problem), std::string::npos) << result.message();
    }
}

// Each broken file is refused, and its first line names the place and both sides of the mismatch.
TEST(ConfigLoader, BrokenFilesAreRefusedWithALineThatSaysWhereAndWhat) {
    // A syntax error is placed by line and column, since there is no parsed document to point
    // into. The other mistakes are placed by the path of the member, such as /walls/0/breakCount,
    // and a limit on the whole file by "/".
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"level_syntax_error.json", "level_syntax_error.json: line 7, column 3: expected valid JSON, found"},
        {"level_wrong_type.json",
         "level_wrong_type.json: /walls/0/breakCount: expected an integer >= 0, found string \"three\""},
        {"level_unknown_member.json",
         "level_unknown_member.json: /walls/0/brakeCount: expected only the members "
         "position, rotation, breakable, breakCount, found unknown member \"brakeCount\""},
        {"level_missing_list.json", "level_missing_list.json: /circles: expected an array, found nothing"},
        {"level_unknown_obstacle.json",
         "level_unknown_obstacle.json: /obstacles/0/type: expected one of \"Rectangle\", "
         "\"Cylinder\", \"Hexagon\", \"Pentagon\", \"Line\", found string \"Triangle\""},
        {"level_too_many_pieces.json",
         "level_too_many_pieces.json: /: expected at most 256 pieces (obstacles, fans, bands, walls and "
         "circle "
         "obstacles), found 300"},
        {"level_crowded_circle.json",
         "level_crowded_circle.json: /circles/0/obstacles: expected an array of at most 32 elements, found "
         "40 elements"},
    };
    for (const auto& c : cases) {
        const auto result = ConfigLoader::LoadLevelConfig(Broken / c.file);
        ASSERT_FALSE(result.ok()) << c.file;
        EXPECT_NE(result.message().find(c.line), std::string::npos) << result.message();
        // One mistake in a file must give one line, with no list of errors that follow from it.
        EXPECT_EQ(result.message().find('\n'), std::string::npos) << result.message();
    }
}

// The same demands for the game configuration: missing members, unknown names, short lists, wrong
// types, values out of range and numbers too large to read. The expected texts start with ": ", so
// the separator after the file name is matched too.
TEST(ConfigLoader, BrokenGameConfigurationsAreRefused) {
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"game_missing_member.json", ": /basePopTime: expected a number > 0, found nothing (missing member)"},
        {"game_unknown_layer.json", ": /wallLayerMask/0: expected one of \"Ground\", \"Wall\""},
        {"game_too_few_materials.json",
         ": /popMaterials: expected an array of at least 6 elements, found array"},
        {"game_wrong_type.json", ": /ballSpeed: expected a number > 0, found string \"fast\""},
        {"game_curve_out_of_order.json",
         ": /blendKeyEase/1/time: expected a time greater than the previous key's"},
        {"game_no_prices.json",
         ": /nextLevelPrices: expected an array of at least 1 element, found array []"},
        {"game_colour_out_of_range.json",
         ": /activeTextColor/0: expected a number from 0 to 1, found number 255"},
        {"game_too_many_balls.json",
         ": /ballCountPerLevel: expected baseBallCount + ballCountPerLevel x (ballCountMaxLevel - 1) from 0 "
         "to 1000"},
        {"game_number_overflow.json", ": line 43, column 20: expected valid JSON, found the number 9e999"},
        {"game_privacy_not_web.json",
         ": /privacyPolicyUrl: expected an http or https address, found string \"file:///etc/passwd\""},
    };
    for (const auto& c : cases) {
        const auto result = ConfigLoader::LoadGameConfig(Broken / c.file);
        ASSERT_FALSE(result.ok()) << c.file;
        EXPECT_NE(result.message().find(c.line), std::string::npos) << result.message();
    }
}

TEST(ConfigLoader, WhatIsNotABoundedOrdinaryJsonFileIsRefusedUnreadWithOneLine) {
    TempFolder folder;
    const fs::path& dir = folder.path();
    fs::create_directory(dir / "a_folder.json");
    ASSERT_EQ(mkfifo((dir / "a_fifo.json").c_str(), 0600), 0);  // opening it must not block
    fs::create_symlink("/dev/zero", dir / "endless.json");      // reading it must not go on for ever
    // The link has to be followed to its target, as the expected text says "a folder" and not a
    // link.
    fs::create_symlink(dir / "a_folder.json", dir / "link_to_folder.json");
    // The two brackets around MaxFileBytes spaces make 1048576 + 2 = 1048578 bytes. The text is a
    // valid empty array, so nothing but its size can have it refused.
    std::ofstream(dir / "too_large.json") << "[" << std::string(ConfigLoader::MaxFileBytes, ' ') << "]";
    // At 200000 bytes this stays under the size limit, so the nesting has to be caught by itself.
    // 64 levels are allowed, and the 65th bracket is at column 65.
    std::ofstream(dir / "deep.json") << std::string(100000, '[') << std::string(100000, ']');
    // Written as raw text because 9e999 is beyond a double and the JSON library would throw on
    // parsing it in WriteLevel. The number starts at column 31 of the second line, the place the
    // message must give.
    std::ofstream(dir / "huge_number.json") << "{\n  \"obstacles\": [{\"position\": [9e999, 0, 0]}]}";
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"no_such_file.json", "no_such_file.json: /: expected a readable JSON file"},
        {"a_folder.json",
         "a_folder.json: /: expected a readable JSON file of at most 1048576 bytes, found a folder"},
        {"link_to_folder.json", "found a folder"},
        {"a_fifo.json", "found a FIFO"},
        {"endless.json", "found a device"},
        {"too_large.json", "found a file of 1048578 bytes, more than the 1048576 allowed"},
        {"deep.json",
         "deep.json: line 1, column 65: expected valid JSON, found nesting deeper than 64 levels"},
        {"huge_number.json",
         "huge_number.json: line 2, column 31: expected valid JSON, found the number 9e999 is beyond the "
         "range"},
    };
    for (const auto& c : cases) {
        const auto result = ConfigLoader::LoadLevelConfig(dir / c.file);
        ASSERT_FALSE(result.ok()) << c.file;
        EXPECT_NE(result.message().find(c.line), std::string::npos) << result.message();
        // However odd the file, the answer stays a single line that can be printed as it is.
        EXPECT_EQ(result.message().find('\n'), std::string::npos) << result.message();
    }
}

// The broken folder serves as the assets folder too. Each of the first three entries is wrong in
// its own way, and a further level is found but does not load.
TEST(ConfigLoader, LevelSetRefusesFilesOutsideTheAssetsFolderAndReportsItsBrokenLevels) {
    const auto result = ConfigLoader::LoadLevelSetConfig(Broken / "levelset_escapes.json", Broken);
    ASSERT_FALSE(result.ok());
    const auto all = Joined(result.problems());
    EXPECT_NE(all.find("/levels/0/file: expected a file inside the assets folder"), std::string::npos) << all;
    EXPECT_NE(
        all.find("/levels/1/file: expected a path relative to the level set's folder, found absolute path"),
        std::string::npos)
        << all;
    EXPECT_NE(all.find("/levels/2/file: expected an existing level file"), std::string::npos) << all;
    EXPECT_NE(all.find("level_wrong_type.json: /walls/0/breakCount"), std::string::npos) << all;
    // Four problems from one load show that a bad entry does not stop the others from being
    // checked, and that a broken level's own problem is passed on with its file name.
    EXPECT_EQ(result.problems().size(), 4U) << all;
}

TEST(ConfigLoader, LevelSetRefusesASymlinkLeadingOutOfTheAssetsFolder) {
    const TempFolder folder;
    const fs::path& root = folder.path();
    fs::create_directories(root / "assets" / "levels");
    // A copy of a shipped level would load, so only the place it lies in can be the reason for the
    // refusal.
    fs::copy_file(Assets / "levels" / "level01.json", root / "outside.json");
    // The link lies inside the assets folder and its target beside it, so checking the written
    // path alone would let it through.
    fs::create_symlink(root / "outside.json", root / "assets" / "levels" / "inside.json");
    std::ofstream(root / "assets" / "levels" / "set.json")
        << R"({"randomStartLevel": 1, "levels": [{"file": "inside.json", "purpose": "looks local"}]})";
    const auto result =
        ConfigLoader::LoadLevelSetConfig(root / "assets" / "levels" / "set.json", root / "assets");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.message().find("/levels/0/file: expected a file inside the assets folder"),
              std::string::npos)
        << result.message();
    // The message must name the file the link leads to, since inside.json looks harmless to
    // whoever reads the set.
    EXPECT_NE(result.message().find("outside.json"), std::string::npos) << result.message();
}

// Both faults are in one file and both must be reported by the same load. The start is counted
// from one, so 0 is out of range.
TEST(ConfigLoader, LevelSetNeedsAStartOfOneAndAtLeastOneLevel) {
    const auto result = ConfigLoader::LoadLevelSetConfig(Broken / "levelset_bad_start.json", Broken);
    ASSERT_FALSE(result.ok());
    const auto all = Joined(result.problems());
    EXPECT_NE(all.find("/randomStartLevel: expected an integer >= 1, found number 0"), std::string::npos)
        << all;
    EXPECT_NE(all.find("/levels: expected an array of at least 1 element"), std::string::npos) << all;
}

// One member is enough to tell each kind, and KindOf sees only the parsed document, with no file
// name to go by. An empty list still counts, so even a file that would be refused is recognised
// for what it is.
TEST(ConfigLoader, FilesAreToldApartByTheirMembers) {
    EXPECT_EQ(ConfigLoader::KindOf(nlohmann::json::parse(R"({"levels": []})")), ConfigLoader::Kind::LevelSet);
    EXPECT_EQ(ConfigLoader::KindOf(nlohmann::json::parse(R"({"ballSpeed": 1})")), ConfigLoader::Kind::Game);
    EXPECT_EQ(ConfigLoader::KindOf(nlohmann::json::parse(R"({"walls": []})")), ConfigLoader::Kind::Level);
}

}  // namespace
