/*
 * Drives LayoutEditor as a user at the board would: palette pieces are placed, moved, turned,
 * scaled and undone, and the layout, selection and findings are compared with worked-out values.
 * Board points have two coordinates, the second being the piece's z. Place leaves the new piece
 * selected, and calls such as Rotate, Scale and TurnTowards act on that selection. The last two
 * tests check directly which points a PieceFootprint covers.
 */
#include "editor/LayoutEditor.h"

#include <gtest/gtest.h>

#include "editor/Palette.h"
#include "editor/PieceFootprint.h"

namespace {

// The result refers into Palette::Entries(), so those entries must outlive the call. An unknown
// name is recorded as a failure and the first entry is returned, so that the test can go on.
const Palette::Entry& Entry(std::string_view name) {
    for (const auto& entry : Palette::Entries()) {
        if (entry.name == name) {
            return entry;
        }
    }
    ADD_FAILURE() << "no palette entry " << name;
    return Palette::Entries().front();
}

TEST(LayoutEditor, ThePaletteOffersEveryKindOfPieceAndEveryObstacleShape) {
    std::set<std::size_t> kinds;
    std::set<ObstacleType> shapes;
    bool breakable = false, fast = false, slow = false;
    for (const auto& entry : Palette::Entries()) {
        // The index tells which kind the variant holds, and the set counts several walls once.
        kinds.insert(entry.piece.index());
        if (const auto* obstacle = std::get_if<Obstacles>(&entry.piece)) {
            shapes.insert(obstacle->Type);
        }
        if (const auto* wall = std::get_if<Wall>(&entry.piece)) {
            breakable = breakable || wall->Breakable;
        }
        if (const auto* band = std::get_if<Band>(&entry.piece)) {
            (band->Fast ? fast : slow) = true;
        }
        if (const auto* circle = std::get_if<Circle>(&entry.piece)) {
            EXPECT_FALSE(circle->CircleObstacles.empty());
        }
    }
    EXPECT_EQ(kinds.size(), PieceKindCount);
    EXPECT_EQ(shapes.size(), ObstacleTypeNames.size());
    EXPECT_TRUE(breakable && fast && slow);
}

TEST(LayoutEditor, APlacedPieceLandsOnTheGridSelectedAndIsFoundWhereItLies) {
    LayoutEditor editor;
    // The grid step is 0.5, so 0.62 goes to 0.5 and 1.1 to 1.0.
    ASSERT_TRUE(editor.Place(Entry("Wall").piece, {0.62F, 1.1F}));
    const PieceRef wall{PieceKind::Wall, 0};
    EXPECT_EQ(editor.selection(), wall);
    EXPECT_EQ(editor.layout().walls[0].Position, glm::vec3(0.5F, 0.0F, 1.0F));
    EXPECT_EQ(editor.PieceAt({1.0F, 1.05F}), wall);  // the wall reaches 0.6 to either side
    EXPECT_EQ(editor.PieceAt({0.5F, 1.2F}), std::nullopt);

    editor.snap().enabled(false);
    ASSERT_TRUE(editor.Place(Entry("Cylinder").piece, {0.62F, 1.1F}));
    EXPECT_EQ(editor.layout().obstacles[0].Position, glm::vec3(0.62F, 0.0F, 1.1F));
    // Where both lie, the one drawn last (obstacles first, walls later) is picked.
    EXPECT_EQ(editor.PieceAt({0.62F, 1.05F}), wall);
}

// The grabbed spot follows the pointer, the centre lands on the grid, one undo takes the drag back.
TEST(LayoutEditor, ADragMovesThePieceByItsGrabbedSpotAndUndoesAsOne) {
    LayoutEditor editor;
    ASSERT_TRUE(editor.Place(Entry("Slow band").piece, {0.0F, 0.0F}));
    editor.BeginMove({0.4F, 0.1F});
    for (int step = 1; step <= 8; ++step) {
        // The grab is 0.4 right of the centre. The pointer ends at 0.4 + 8 * 0.2 = 2.0, which puts
        // the centre at 1.6, and the grid takes it to 1.5.
        editor.MoveTo({0.4F + 0.2F * static_cast<float>(step), 0.1F});
    }
    editor.EndMove();
    EXPECT_EQ(editor.layout().bands[0].Position, glm::vec3(1.5F, 0.0F, 0.0F));
    editor.Undo();
    EXPECT_EQ(editor.layout().bands[0].Position, glm::vec3(0.0F));
    EXPECT_EQ(editor.selection(), (PieceRef{PieceKind::Band, 0}));
    // The second undo takes back the placing, so the selection has no piece left to name.
    editor.Undo();
    EXPECT_TRUE(editor.layout().bands.empty());
    EXPECT_EQ(editor.selection(), std::nullopt);
}

TEST(LayoutEditor, RotateScaleDuplicateAndDeleteActOnTheSelectedPiece) {
    LayoutEditor editor;
    ASSERT_TRUE(editor.Place(Entry("Fan").piece, {1.0F, 1.0F}));
    // Turns snap to steps of 15 degrees, so 20 becomes 15.
    editor.Rotate(20.0F);
    EXPECT_FLOAT_EQ(editor.layout().fans[0].Rotation.y, 15.0F);
    editor.Scale(1.5F);
    EXPECT_FLOAT_EQ(editor.layout().fans[0].Scale.x, 1.5F);
    EXPECT_FLOAT_EQ(editor.layout().fans[0].Scale.y, 1.0F);
    ASSERT_TRUE(editor.DuplicateSelected());
    EXPECT_EQ(editor.selection(), (PieceRef{PieceKind::Fan, 1}));
    // The copy lies half a unit further along x and half a unit back along z, so it does not cover
    // the original.
    EXPECT_EQ(editor.layout().fans[1].Position, glm::vec3(1.5F, 0.0F, 0.5F));
    EXPECT_EQ(editor.layout().fans[1].Scale, editor.layout().fans[0].Scale);
    editor.DeleteSelected();
    EXPECT_EQ(editor.layout().fans.size(), 1U);
    EXPECT_EQ(editor.selection(), std::nullopt);

    ASSERT_TRUE(editor.Place(Entry("Turning circle").piece, {0.0F, 0.0F}));
    // A circle's Angle runs against the heading, so a turn of -30 is stored as +30. Scaling acts
    // on the radius, from 0.85 to 1.7.
    editor.Rotate(-30.0F);
    editor.Scale(2.0F);
    EXPECT_FLOAT_EQ(editor.layout().circles[0].Angle, 30.0F);  // clockwise, as the heading turns
    EXPECT_FLOAT_EQ(editor.layout().circles[0].Radius, 1.7F);
    // Walls keep the game's fixed size.
    ASSERT_TRUE(editor.Place(Entry("Wall").piece, {0.0F, 2.0F}));
    const Layout before = editor.layout();
    editor.Scale(3.0F);
    EXPECT_EQ(editor.layout(), before);
}

// The grip sits ahead of the piece and, dragged, turns it to point where it is dragged.
TEST(LayoutEditor, TheTurnGripTurnsThePieceTowardsThePointer) {
    LayoutEditor editor;
    ASSERT_TRUE(editor.Place(Entry("Wall").piece, {1.0F, 1.0F}));
    const auto grip = editor.TurnHandle();
    ASSERT_TRUE(grip);
    EXPECT_NEAR(grip->x, 1.0F + LayoutEditor::HandleReach, 1e-5F);
    EXPECT_NEAR(grip->y, 1.0F, 1e-5F);
    // Both turns share this gesture, so the one undo below goes back to 0 and not to the first
    // turn.
    const auto turn = editor.document().BeginGesture();
    editor.TurnTowards({1.0F, 3.0F}, turn);   // straight along the board
    // Seen from the centre at (1, 1), the pointer lies at (0.05, -1), about 87 degrees round,
    // which snaps to 90.
    editor.TurnTowards({1.05F, 0.0F}, turn);  // near enough straight back: snapped
    EXPECT_FLOAT_EQ(editor.layout().walls[0].Rotation.y, 90.0F);
    EXPECT_NEAR(editor.TurnHandle()->y, 1.0F - LayoutEditor::HandleReach, 1e-5F);
    editor.Undo();
    EXPECT_FLOAT_EQ(editor.layout().walls[0].Rotation.y, 0.0F);

    ASSERT_TRUE(editor.Place(Entry("Turning circle").piece, {0.0F, 0.0F}));
    // Rings count the other way: an Angle of 90 points towards +z, whereas the wall's 90 pointed
    // towards -z. The first obstacle then sits at z = 0.85, on the pointer's side.
    editor.TurnTowards({0.0F, 2.0F}, editor.document().BeginGesture());
    EXPECT_FLOAT_EQ(editor.layout().circles[0].Angle, 90.0F);
    EXPECT_NEAR(PieceFootprint::RingPlaces(editor.layout().circles[0])[0].y, 0.85F, 1e-5F);
}

// Findings follow the layout as it is edited, each tied to its piece.
TEST(LayoutEditor, FindingsFollowTheEditsAndNameThePieceTheyConcern) {
    LayoutEditor editor({}, "levels/mine.json");
    ASSERT_TRUE(editor.Place(Entry("Hexagon").piece, {0.0F, 0.0F}));
    ASSERT_TRUE(editor.Place(Entry("Wall").piece, {0.0F, 2.0F}));
    EXPECT_TRUE(editor.findings().empty());
    editor.BeginMove({0.0F, 2.0F});
    editor.MoveTo({0.0F, 5.0F});
    editor.EndMove();
    ASSERT_EQ(editor.findings().size(), 1U);
    // A wall off the board is only a warning, so hasProblems stays false as well.
    EXPECT_FALSE(editor.findings()[0].problem);
    EXPECT_EQ(editor.findings()[0].piece, (PieceRef{PieceKind::Wall, 0}));
    EXPECT_TRUE(editor.findings()[0].message.starts_with("levels/mine.json: /walls/0/position: warning:"))
        << editor.findings()[0].message;
    EXPECT_FALSE(editor.hasProblems());
    editor.Undo();
    EXPECT_TRUE(editor.findings().empty());
}

TEST(PieceFootprint, RingObstaclesSitWhereTheGameSpreadsThem) {
    Circle circle;
    circle.Position = {0.0F, 0.0F, 5.0F};
    circle.Radius = 2.0F;
    circle.Angle = 90.0F;
    circle.CircleObstacles.resize(4);
    const auto places = PieceFootprint::RingPlaces(circle);
    // The first obstacle sits at the Angle and the others follow in equal steps, turning from +x
    // towards +z. With four, the angles are 90, 180, 270 and 360, giving (0, 5 + 2), (-2, 5), (0,
    // 5 - 2) and (2, 5).
    const glm::vec2 expected[] = {{0.0F, 7.0F}, {-2.0F, 5.0F}, {0.0F, 3.0F}, {2.0F, 5.0F}};
    ASSERT_EQ(places.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(places[i].x, expected[i].x, 1e-5F);
        EXPECT_NEAR(places[i].y, expected[i].y, 1e-5F);
    }
    const PieceFootprint footprint{Piece(circle)};
    EXPECT_TRUE(footprint.Contains({2.0F, 5.0F}));    // an obstacle
    EXPECT_TRUE(footprint.Contains({1.41F, 6.41F}));  // on the path
    EXPECT_FALSE(footprint.Contains({0.0F, 5.0F}));   // the open middle
}

// The long side reaches 0.6 either way and runs along z after a quarter turn, so 0.55 is inside
// there and outside along x.
TEST(PieceFootprint, ATurnedWallLiesAlongTheBoard) {
    Wall wall;
    wall.Rotation = {0.0F, 90.0F, 0.0F};
    const PieceFootprint footprint{Piece(wall)};
    EXPECT_TRUE(footprint.Contains({0.0F, 0.55F}));
    EXPECT_FALSE(footprint.Contains({0.55F, 0.0F}));
}

}  // namespace
