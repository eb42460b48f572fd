/*
 * Checks that findings about a layout name the right piece and read as the asset validator prints
 * them. Check takes a layout and the file name that begins its messages; the first test also
 * writes the layout out and runs the validator over it for comparison. PieceOf goes from a message
 * line back to the piece it concerns.
 */
#include "editor/LayoutValidation.h"

#include <sstream>

#include <gtest/gtest.h>

#include "config/AssetValidator.h"
#include "config/ConfigLoader.h"
#include "editor/LevelWriter.h"
#include "support/TempFolder.h"

namespace {

// A wall far off the board, a negative break count and a ring off the side: one warning
// and one problem tied to their pieces, and the same lines `validate` prints of the file.
TEST(LayoutValidation, FindingsAreValidatesLinesTiedToTheirPieces) {
    const TempFolder folder;
    const std::string file = (folder.path() / "level.json").string();
    Layout layout;
    // A plain wall comes first and gives no finding, so the position of a finding cannot pass for
    // the index of its wall.
    layout.walls.push_back({});
    layout.walls.push_back({{0.0F, 0.0F, 6.0F}, {}, false, 0});
    layout.walls.push_back({{}, {}, true, -1});
    layout.circles.push_back({{2.4F, 0.0F, 0.0F}, 0.5F, 0.0F, {{}}, 10.0F});
    const auto findings = LayoutValidation::Check(layout, file);

    // The problem comes first although its wall stands last; the two warnings follow.
    ASSERT_EQ(findings.size(), 3U);
    EXPECT_TRUE(findings[0].problem);
    EXPECT_EQ(findings[0].piece, (PieceRef{PieceKind::Wall, 2}));
    EXPECT_NE(findings[0].message.find("/walls/2/breakCount"), std::string::npos) << findings[0].message;
    EXPECT_FALSE(findings[1].problem);
    EXPECT_EQ(findings[1].piece, (PieceRef{PieceKind::Wall, 1}));
    EXPECT_FALSE(findings[2].problem);
    EXPECT_EQ(findings[2].piece, (PieceRef{PieceKind::Circle, 0}));

    ASSERT_TRUE(LevelWriter::Write(layout, file).ok());
    std::ostringstream printed;
    EXPECT_EQ(AssetValidator::Run({file}, folder.path(), printed), AssetValidator::Invalid);
    for (const auto& finding : findings) {
        // The added newline makes sure the message runs to the end of its printed line.
        EXPECT_NE(printed.str().find(finding.message + "\n"), std::string::npos) << finding.message;
    }
}

TEST(LayoutValidation, ALayoutTooLargeIsAProblemOfTheWholeLayout) {
    Layout layout;
    // The limit concerns the total, so no single piece can be named.
    layout.obstacles.resize(ConfigLoader::MaxPieces + 1);
    const auto findings = LayoutValidation::Check(layout, "big.json");
    ASSERT_EQ(findings.size(), 1U);
    EXPECT_TRUE(findings[0].problem);
    EXPECT_EQ(findings[0].piece, std::nullopt);
}

TEST(LayoutValidation, APieceIsFoundOnlyByAPathOfItsOwnFile) {
    struct Case {
        const char* line = nullptr;
        std::optional<PieceRef> piece;
    };
    // The piece is the first list and number after the file name, so an obstacle inside a ring
    // leads to the ring. A missing number, a word in its place, an unknown list, another file's
    // name or a syntax error gives nothing.
    const Case cases[] = {
        {"a.json: /fans/3/speed: expected a number, found \"x\"", PieceRef{PieceKind::Fan, 3}},
        {"a.json: /bands/12: expected an object, found 3", PieceRef{PieceKind::Band, 12}},
        {"a.json: /circles/0/obstacles/4: expected one of ..., found \"Star\"",
         PieceRef{PieceKind::Circle, 0}},
        {"a.json: /: expected at most 256 pieces, found 300", std::nullopt},
        {"a.json: /walls: expected an array, found 3", std::nullopt},
        {"a.json: /walls/x: expected ..., found 3", std::nullopt},
        {"a.json: /stars/1: expected ..., found 3", std::nullopt},
        {"b.json: /walls/1: expected ..., found 3", std::nullopt},
        {"a.json: line 3, column 4: expected valid JSON, found ...", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayoutValidation::PieceOf(c.line, "a.json"), c.piece) << c.line;
    }
}

}  // namespace
