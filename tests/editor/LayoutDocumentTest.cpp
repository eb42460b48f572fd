/*
 * Checks the undo history and the limits of LayoutDocument by comparing whole layouts before and
 * after commands. Add, Remove, Change and Duplicate edit the layout, and Undo and Redo walk
 * through the recorded steps. Changes that share a gesture from BeginGesture count as one step,
 * and a change that alters nothing records none. The last test mixes commands at random and keeps
 * its own list of layouts as the expected history.
 */
#include "editor/LayoutDocument.h"

#include <random>

#include <gtest/gtest.h>

#include "config/ConfigLoader.h"
#include "editor/Palette.h"

namespace {

// The two walls differ, so after wall 0 is removed, undo has to put it back in front of the other
// one; at the end of the list it would not compare equal.
Layout Sample() {
    Layout layout;
    layout.obstacles.push_back({{1.0F, 0.0F, 1.0F}, {}, ObstacleType::Hexagon});
    layout.walls.push_back({{0.0F, 0.0F, 2.0F}, {0.0F, 90.0F, 0.0F}, true, 2});
    layout.walls.push_back({{-1.0F, 0.0F, -2.0F}, {}, false, 0});
    layout.circles.push_back({{0.0F, 0.0F, 0.0F}, 1.0F, 0.0F, {{}, {}}, 30.0F});
    return layout;
}

// The piece comes in by value, so the caller's own stays as it was.
Piece Shifted(Piece piece, float dx) {
    std::visit([&](auto& record) { record.Position.x += dx; }, piece);
    return piece;
}

// Each command, done, undone and redone: undo gives back the layout before it, redo the one after.
TEST(LayoutDocument, EveryCommandUndoesToTheLayoutBeforeItAndRedoesToTheOneAfter) {
    struct Case {
        const char* name;
        std::function<void(LayoutDocument&)> edit;
    };
    const PieceRef wall{PieceKind::Wall, 0};
    const std::vector<Case> cases = {
        {"add", [](LayoutDocument& document) { ASSERT_TRUE(document.Add(Fan{})); }},
        {"remove a middle piece", [&](LayoutDocument& document) { document.Remove(wall); }},
        {"change",
         [&](LayoutDocument& document) { document.Change(wall, Shifted(document.layout().At(wall), 1.5F)); }},
        {"duplicate",
         [&](LayoutDocument& document) {
             ASSERT_TRUE(document.Duplicate(wall, {0.5F, 0.0F, 0.0F}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutDocument document(Sample());
        c.edit(document);
        const Layout after = document.layout();
        // Without this, an edit that did nothing would pass the undo check below.
        EXPECT_NE(after, Sample());
        EXPECT_TRUE(document.modified());
        EXPECT_TRUE(document.canUndo());
        (void)document.Undo();
        EXPECT_EQ(document.layout(), Sample());
        EXPECT_FALSE(document.modified());
        EXPECT_FALSE(document.canUndo());
        (void)document.Redo();
        EXPECT_EQ(document.layout(), after);
        EXPECT_FALSE(document.canRedo());
    }
}

// The answer is where the piece lies after the step, or nothing if the step took it away. The
// sample has walls 0 and 1, so a new one becomes 2.
TEST(LayoutDocument, UndoAndRedoAnswerWhereTheirPieceNowIs) {
    LayoutDocument document(Sample());
    const auto added = document.Add(Wall{});
    ASSERT_EQ(added, (PieceRef{PieceKind::Wall, 2}));
    EXPECT_EQ(document.Undo(), std::nullopt);  // the added wall is gone
    EXPECT_EQ(document.Redo(), added);
    document.Remove({PieceKind::Wall, 0});
    EXPECT_EQ(document.Undo(), (PieceRef{PieceKind::Wall, 0}));
}

// A drag or a slider sends many changes; one undo takes the whole gesture back, and a
// later gesture or a change outside any gesture stays apart.
TEST(LayoutDocument, TheChangesOfOneGestureUndoAsOne) {
    LayoutDocument document(Sample());
    const PieceRef wall{PieceKind::Wall, 1};
    const auto drag = document.BeginGesture();
    for (int step = 1; step <= 10; ++step) {
        // Each step is measured from the sample wall and not from the step before, so the drag
        // ends 10 * 0.1 = 1 away instead of adding up.
        document.Change(wall, Shifted(Sample().walls[1], 0.1F * static_cast<float>(step)), drag);
    }
    const Layout dragged = document.layout();
    // No gesture is passed, so these two are separate steps: two undos lead back to the dragged
    // layout, and the third takes back all ten moves.
    document.Change(wall, Shifted(dragged.walls[1], 1.0F));
    document.Change(wall, Shifted(dragged.walls[1], 2.0F));
    (void)document.Undo();
    (void)document.Undo();
    EXPECT_EQ(document.layout(), dragged);
    (void)document.Undo();
    EXPECT_EQ(document.layout(), Sample());
    EXPECT_FALSE(document.canUndo());
}

TEST(LayoutDocument, PiecesStayWithinTheLoadersBounds) {
    LayoutDocument document;
    Band band;
    band.Scale = {-1.0F, 2.0F, -0.5F};
    const auto added_band = document.Add(band);
    ASSERT_TRUE(added_band);
    EXPECT_EQ(document.layout().bands[0].Scale, glm::vec3(0.0F, 2.0F, 0.0F));

    Wall wall;
    wall.BreakCount = -4;
    ASSERT_TRUE(document.Add(wall));
    EXPECT_EQ(document.layout().walls[0].BreakCount, 0);

    Circle circle;
    circle.Radius = -2.0F;
    circle.CircleObstacles.resize(40);
    ASSERT_TRUE(document.Add(circle));
    EXPECT_EQ(document.layout().circles[0].Radius, 0.0F);
    EXPECT_EQ(document.layout().circles[0].CircleObstacles.size(), ConfigLoader::MaxCircleObstacles);

    // A change the bounds bring back to the piece as it is changes nothing.
    band.Scale = {-3.0F, 2.0F, -0.5F};
    document.Change(*added_band, band);
    (void)document.Undo();
    // Had the change been recorded, the undo would have taken that back and the circle would still
    // be here.
    EXPECT_TRUE(document.layout().circles.empty());
}

TEST(LayoutDocument, TheLayoutHoldsNoMorePiecesThanALevelMay) {
    LayoutDocument document;
    Circle ring;
    ring.CircleObstacles.resize(ConfigLoader::MaxCircleObstacles / 2);
    // Rings go in until the next one no longer fits; single obstacles then fill the room that is
    // left, until Add refuses.
    while (document.Fits(ring)) {
        ASSERT_TRUE(document.Add(ring));
    }
    while (document.Add(Obstacles{})) {
    }
    EXPECT_EQ(document.layout().BoardPieceCount(), ConfigLoader::MaxPieces);
    EXPECT_FALSE(document.Duplicate({PieceKind::Obstacle, 0}, {}));
    // A ring grows only into the room there is: here one obstacle's.
    document.Remove({PieceKind::Obstacle, 0});
    Circle grown = document.layout().circles[0];
    grown.CircleObstacles.resize(ConfigLoader::MaxCircleObstacles);
    // The ring asks for the full number but gets its old half plus the one freed place: the change
    // is cut down, not refused.
    document.Change({PieceKind::Circle, 0}, grown);
    EXPECT_EQ(document.layout().circles[0].CircleObstacles.size(), ConfigLoader::MaxCircleObstacles / 2 + 1);
    EXPECT_EQ(document.layout().BoardPieceCount(), ConfigLoader::MaxPieces);
}

// Random edits, undos and redos, checked step by step against a plain list of the
// layouts seen so far; undone to the start, the document holds the starting layout.
TEST(LayoutDocument, ALongRandomRunOfCommandsUndoesToTheStart) {
    // The fixed seed repeats the same run, so a failing step can be reached again.
    std::mt19937 random(11);
    // Gives 0 to n - 1. n must not be 0, as n - 1 would wrap to the largest size_t.
    const auto below = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const auto palette = Palette::Entries();
    LayoutDocument document(Sample());
    // seen[at] is the layout the document should hold now; those before it can be reached by undo,
    // those after it by redo.
    std::vector<Layout> seen{Sample()};
    std::size_t at = 0;
    const auto did = [&] {
        if (document.layout() == seen[at]) {
            return;  // a change to the same piece records nothing
        }
        // A new edit drops what could be redone. With five layouts and at = 2, the first three
        // stay, the new one becomes seen[3] and at follows it.
        seen.resize(at + 1);
        seen.push_back(document.layout());
        ++at;
    };
    // Picks evenly among all pieces by counting through the kinds. With counts 1, 0 and 2, a pick
    // of 2 drops to 1 after the first kind, stays 1 past the empty one and ends as index 1 of the
    // third.
    const auto any_piece = [&]() -> std::optional<PieceRef> {
        const std::size_t count = document.layout().Count();
        if (count == 0) {
            return std::nullopt;
        }
        std::size_t pick = below(count);
        for (std::size_t kind = 0; kind < PieceKindCount; ++kind) {
            const auto k = static_cast<PieceKind>(kind);
            if (pick < document.layout().Count(k)) {
                return PieceRef{k, pick};
            }
            pick -= document.layout().Count(k);
        }
        return std::nullopt;
    };
    for (int step = 0; step < 3000; ++step) {
        switch (below(7)) {
            case 0:
                (void)document.Add(
                    Shifted(palette[below(palette.size())].piece, 0.25F * static_cast<float>(below(9))));
                did();
                break;
            case 1:
                if (const auto piece = any_piece()) {
                    document.Remove(*piece);
                    did();
                }
                break;
            case 2:
                if (const auto piece = any_piece()) {
                    (void)document.Duplicate(*piece, {0.5F, 0.0F, 0.0F});
                    did();
                }
                break;
            case 3:
                if (const auto piece = any_piece()) {
                    const auto gesture = document.BeginGesture();
                    // The bound is drawn again before each move: the first always happens and a
                    // fifth never does, as 4 < 1 + 3 is false.
                    for (std::size_t move = 0; move < 1 + below(4); ++move) {
                        document.Change(*piece, Shifted(document.layout().At(*piece), 0.5F), gesture);
                    }
                    // Called once after all the moves, since the gesture must be a single step in
                    // the history.
                    did();
                }
                break;
            case 4:
            case 5:
                if (document.canUndo()) {
                    (void)document.Undo();
                    --at;
                }
                break;
            default:
                if (document.canRedo()) {
                    (void)document.Redo();
                    ++at;
                }
                break;
        }
        ASSERT_EQ(document.canUndo(), at > 0) << "step " << step;
        ASSERT_EQ(document.layout(), seen[at]) << "step " << step;
    }
    while (document.canUndo()) {
        (void)document.Undo();
    }
    EXPECT_EQ(document.layout(), Sample());
}

}  // namespace
