/*
 * Draws the level board with ImGui and turns mouse input on it into edits. Each Draw first fits
 * the board into the given area, setting the scale and centre that the conversions between window
 * and board points depend on. It then lets FollowPointer apply clicks and drags to the
 * LayoutEditor, and finally paints the board, the pieces with their findings, and the turn handle.
 * Between frames the canvas itself remembers whether a turn is under way and its gesture; the
 * selection and moves live in the editor.
 */
#include "editor/view/BoardCanvas.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "config/ConfigLoader.h"
#include "editor/BoardOutline.h"
#include "editor/Palette.h"
#include "editor/PieceFootprint.h"
#include "editor/view/ViewColours.h"

namespace {

constexpr float BoardMargin = 0.3F;  // board units around the widest board
// In pixels, so the handle keeps its size however far the board is scaled.
constexpr float GripPixels = 7.0F;

constexpr ImU32 BoardColour = IM_COL32(34, 40, 52, 255);
constexpr ImU32 WideBoardColour = IM_COL32(26, 30, 40, 255);
constexpr ImU32 NarrowEdge = IM_COL32(235, 235, 240, 255);
constexpr ImU32 WideEdge = IM_COL32(120, 130, 150, 255);
constexpr ImU32 BallAreaColour = IM_COL32(90, 200, 120, 28);
constexpr ImU32 GridColour = IM_COL32(255, 255, 255, 14);
constexpr ImU32 CountColour = IM_COL32(20, 20, 20, 255);

struct PieceLook {
    ImU32 fill;
    ImU32 edge;
};

// Close to the game's own look of each piece, flat.
PieceLook LookOf(const Piece& piece) {
    if (const auto* band = std::get_if<Band>(&piece)) {
        return band->Fast ? PieceLook{IM_COL32(255, 150, 50, 90), IM_COL32(255, 170, 80, 255)}
                          : PieceLook{IM_COL32(90, 150, 255, 90), IM_COL32(120, 170, 255, 255)};
    }
    if (const auto* wall = std::get_if<Wall>(&piece)) {
        return wall->Breakable ? PieceLook{IM_COL32(200, 120, 70, 255), IM_COL32(240, 160, 110, 255)}
                               : PieceLook{IM_COL32(200, 205, 215, 255), IM_COL32(240, 240, 245, 255)};
    }
    if (std::holds_alternative<Fan>(piece)) {
        return {IM_COL32(200, 205, 220, 50), IM_COL32(210, 215, 225, 255)};
    }
    // A ring's path is open and gets no fill, so the fill colour shows on its obstacles.
    if (std::holds_alternative<Circle>(piece)) {
        return {IM_COL32(110, 210, 220, 255), IM_COL32(110, 210, 220, 255)};
    }
    // What remains is an obstacle; its shape does not affect the colour.
    return {IM_COL32(150, 110, 200, 255), IM_COL32(190, 160, 235, 255)};
}

ImVec2 Im(glm::vec2 point) {
    return {point.x, point.y};
}

glm::vec2 Pointer() {
    return {ImGui::GetIO().MousePos.x, ImGui::GetIO().MousePos.y};
}

}  // namespace

glm::vec2 BoardCanvas::WindowPointOf(glm::vec2 board) const {
    // The far end of the board is up, as the game's camera shows it.
    return {centre_.x + board.x * pixelsPerUnit_, centre_.y - board.y * pixelsPerUnit_};
}

glm::vec2 BoardCanvas::BoardPointOf(glm::vec2 window) const {
    // The exact inverse of WindowPointOf, including the flipped vertical axis. The two must change
    // together, or clicks would land away from what is drawn.
    return {(window.x - centre_.x) / pixelsPerUnit_, (centre_.y - window.y) / pixelsPerUnit_};
}

void BoardCanvas::Draw(LayoutEditor& editor, std::optional<std::size_t>& placing, std::string& status,
                       glm::vec2 origin, glm::vec2 size) {
    const BoardOutline wide = BoardOutline::Board(BoardOutline::WidestAspect);
    const glm::vec2 extent = wide.max - wide.min + glm::vec2(2.0F * BoardMargin);
    // The smaller ratio lets the whole board fit: an extent of 4 by 6 units in 800 by 600 pixels
    // gives min(200, 100) = 100 pixels per unit.
    pixelsPerUnit_ = std::min(size.x / extent.x, size.y / extent.y);
    centre_ = origin + size * 0.5F;
    // The item queries in FollowPointer and the hover test below refer to the last submitted item,
    // so no other item may come in between. ImGui puts the button at its cursor, which `origin`
    // has to match.
    ImGui::InvisibleButton("board", Im(size));
    // Runs before the drawing, so an edit shows in the same frame, and before the hover lookup, so
    // that the index found belongs to the edited layout.
    FollowPointer(editor, placing, status);
    std::optional<PieceRef> hovered;
    if (ImGui::IsItemHovered()) {
        hovered = editor.PieceAt(BoardPointOf(Pointer()));
    }
    DrawOutlines(editor);
    DrawPieces(editor, hovered);
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    if (const auto grip = editor.TurnHandle()) {
        const glm::vec2 at = WindowPointOf(*grip);
        // Reads the selection without a check, and so relies on TurnHandle giving a point only
        // while a piece is selected.
        draw.AddLine(Im(WindowPointOf(PieceCentre(editor.layout().At(*editor.selection())))), Im(at),
                     view_colours::Selected, 1.5F);
        draw.AddCircleFilled(Im(at), GripPixels, view_colours::Selected);
    }
    if (placing) {
        const BoardOutline narrow = BoardOutline::Board(BoardOutline::NarrowAspect);
        // The outline's minimum is the lower left corner on screen, as the vertical axis is
        // flipped; 20 pixels up puts the text just inside the board.
        draw.AddText(Im(WindowPointOf(narrow.min) + glm::vec2(4.0F, -20.0F)), view_colours::Selected,
                     ("Click to place: " + std::string(Palette::Entries()[*placing].name)).c_str());
    }
}

void BoardCanvas::FollowPointer(LayoutEditor& editor, std::optional<std::size_t>& placing,
                                std::string& status) {
    const glm::vec2 pointer = Pointer();
    const glm::vec2 point = BoardPointOf(pointer);
    if (ImGui::IsItemClicked(ImGuiMouseButton_Left)) {
        // A press is tried in a fixed order: place the chosen piece, take the turn handle, then
        // select and move. The handle thus wins over a piece lying beneath it. Its reach is
        // measured in pixels, 7 + 3 = 10, a little beyond the drawn disc.
        const auto grip = editor.TurnHandle();
        if (placing) {
            if (!editor.Place(Palette::Entries()[*placing].piece, point)) {
                status = "The level holds no more pieces (at most " +
                         std::to_string(ConfigLoader::MaxPieces) + ", circle obstacles included)";
            }
            // One press ends placing, even when the editor refused the piece.
            placing.reset();
        } else if (grip && glm::length(WindowPointOf(*grip) - pointer) <= GripPixels + 3.0F) {
            turning_ = true;
            // The gesture is begun once at the press, so the turns of one drag all carry the same
            // one.
            turnGesture_ = editor.document().BeginGesture();
        } else {
            // A press on an empty spot passes on an empty result. BeginMove is called either way,
            // and moving() decides later whether a drag has anything to move.
            editor.Select(editor.PieceAt(point));
            editor.BeginMove(point);
        }
    }
    // Past the drag threshold only: a click picks a piece without nudging it onto the grid.
    if (ImGui::IsItemActive() && ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
        // The item stays active while the button is held, so a drag begun on the board continues
        // when the pointer leaves it.
        if (turning_) {
            editor.TurnTowards(point, turnGesture_);
        } else if (editor.moving()) {
            editor.MoveTo(point);
        }
    }
    // Not tied to the item, so a release outside the board ends the drag too; otherwise the turn
    // would carry over into the next drag.
    if (ImGui::IsMouseReleased(ImGuiMouseButton_Left)) {
        editor.EndMove();
        turning_ = false;
    }
    if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) {
        placing.reset();
    }
}

void BoardCanvas::DrawOutlines(const LayoutEditor& editor) const {
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    const auto rect = [&](const BoardOutline& outline, ImU32 colour, bool filled, float thickness = 1.0F) {
        // Window y grows downwards, so the upper left corner takes the smallest x and the largest
        // y.
        const glm::vec2 a = WindowPointOf({outline.min.x, outline.max.y});
        const glm::vec2 b = WindowPointOf({outline.max.x, outline.min.y});
        if (filled) {
            draw.AddRectFilled(Im(a), Im(b), colour);
        } else {
            draw.AddRect(Im(a), Im(b), colour, 0.0F, 0, thickness);
        }
    };
    const BoardOutline wide = BoardOutline::Board(BoardOutline::WidestAspect);
    const BoardOutline narrow = BoardOutline::Board(BoardOutline::NarrowAspect);
    rect(wide, WideBoardColour, true);
    rect(narrow, BoardColour, true);
    if (editor.snap().enabled()) {
        const float step = editor.snap().step();
        // Lines lie on whole multiples of the step, where SnapGrid puts pieces, rather than being
        // counted from the board's edge. For a side from -1.6 to 1.6 and a step of 0.25, the
        // indices run from -6 to 6, that is from -1.5 to 1.5.
        const auto first = [step](float low) { return static_cast<int>(std::ceil(low / step)); };
        const auto last = [step](float high) { return static_cast<int>(std::floor(high / step)); };
        for (int i = first(wide.min.x); i <= last(wide.max.x); ++i) {
            const float x = static_cast<float>(i) * step;
            draw.AddLine(Im(WindowPointOf({x, wide.min.y})), Im(WindowPointOf({x, wide.max.y})), GridColour);
        }
        for (int i = first(wide.min.y); i <= last(wide.max.y); ++i) {
            const float z = static_cast<float>(i) * step;
            draw.AddLine(Im(WindowPointOf({wide.min.x, z})), Im(WindowPointOf({wide.max.x, z})), GridColour);
        }
    }
    // Nearly transparent, so the grid below stays visible. The edges follow last, to lie on top of
    // the fills.
    rect(BoardOutline::BallArea(BoardOutline::NarrowAspect), BallAreaColour, true);
    rect(wide, WideEdge, false);
    rect(narrow, NarrowEdge, false, 2.0F);
    draw.AddText(Im(WindowPointOf({narrow.min.x, narrow.max.y}) + glm::vec2(4.0F, 4.0F)), NarrowEdge, "9:16");
    draw.AddText(Im(WindowPointOf({wide.min.x, wide.max.y}) + glm::vec2(4.0F, 4.0F)), WideEdge, "3:4");
}

void BoardCanvas::DrawPieces(const LayoutEditor& editor, std::optional<PieceRef> hovered) const {
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    const Layout& layout = editor.layout();
    const auto& findings = editor.findings();
    // Shared by the outlines and cleared for each, which reuses its memory.
    std::vector<ImVec2> points;
    for (std::size_t kind = 0; kind < PieceKindCount; ++kind) {
        for (std::size_t index = 0; index < layout.Count(static_cast<PieceKind>(kind)); ++index) {
            const PieceRef ref{static_cast<PieceKind>(kind), index};
            const Piece piece = layout.At(ref);
            const PieceLook look = LookOf(piece);
            const bool selected = editor.selection() == ref;
            const PieceFootprint footprint(piece);
            for (const PieceFootprint::Outline& outline : footprint.outlines()) {
                points.clear();
                for (const glm::vec2 point : outline.points) {
                    points.push_back(Im(WindowPointOf(point)));
                }
                const auto count = static_cast<int>(points.size());
                if (outline.closed) {
                    // This ImGui call expects a convex shape. The closed outlines are boxes,
                    // regular polygons and stretched circles, which stay convex when turned and
                    // flattened.
                    draw.AddConvexPolyFilled(points.data(), count, look.fill);
                }
                draw.AddPolyline(points.data(), count, selected ? view_colours::Selected : look.edge,
                                 outline.closed ? ImDrawFlags_Closed : 0,
                                 selected || hovered == ref ? 3.0F : 1.5F);
            }
            const glm::vec2 centre = WindowPointOf(PieceCentre(piece));
            if (const auto* wall = std::get_if<Wall>(&piece); wall != nullptr && wall->Breakable) {
                const std::string count = std::to_string(wall->BreakCount);
                const ImVec2 text = ImGui::CalcTextSize(count.c_str());
                draw.AddText({centre.x - text.x * 0.5F, centre.y - text.y * 0.5F}, CountColour,
                             count.c_str());
            }
            // Findings stand beside their piece, their lines shown while the pointer is on it.
            std::string notes;
            bool problem = false;
            for (const auto& finding : findings) {
                // A finding about the layout as a whole has no piece, so it matches nothing here
                // and gets no mark.
                if (finding.piece == ref) {
                    notes += (notes.empty() ? "" : "\n") + finding.message;
                    // One problem among several warnings is enough to give the mark the problem
                    // colour.
                    problem = problem || finding.problem;
                }
            }
            if (!notes.empty()) {
                const ImVec2 mark{centre.x + 12.0F, centre.y - 12.0F};
                draw.AddCircleFilled(mark, 8.0F, problem ? view_colours::Problem : view_colours::Warning);
                draw.AddText({mark.x - 2.0F, mark.y - 7.0F}, CountColour, "!");
                if (hovered == ref) {
                    // The text goes through "%s" because a percent sign in a message would
                    // otherwise be read as a format.
                    ImGui::SetTooltip("%s", notes.c_str());
                }
            }
        }
    }
}
