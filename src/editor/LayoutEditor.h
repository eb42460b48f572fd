#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "editor/LayoutDocument.h"
#include "editor/LayoutValidation.h"
#include "editor/SnapGrid.h"

// What the designer does to a layout, whatever draws it: pick a piece, place one from
// the palette, drag it, turn and size it, delete and duplicate it, undo and redo, with
// the findings of the game's checks kept up to date and tied to their pieces. Board
// points are (x, z).
class LayoutEditor {
  public:
    // How far a duplicate lands from its original, across and along the board.
    static constexpr glm::vec2 DuplicateOffset{0.5F, -0.5F};

    // `file` names the layout in findings and is where it is saved; empty for a new one.
    explicit LayoutEditor(Layout layout = {}, std::filesystem::path file = {});

    [[nodiscard]] const Layout& layout() const { return document_.layout(); }
    [[nodiscard]] LayoutDocument& document() { return document_; }
    [[nodiscard]] const LayoutDocument& document() const { return document_; }
    [[nodiscard]] SnapGrid& snap() { return snap_; }
    [[nodiscard]] const SnapGrid& snap() const { return snap_; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    void file(std::filesystem::path value);

    [[nodiscard]] std::optional<PieceRef> selection() const { return selection_; }
    void Select(std::optional<PieceRef> piece);
    // The piece drawn on top at `point` (the last one drawn), if any.
    [[nodiscard]] std::optional<PieceRef> PieceAt(glm::vec2 point) const;

    // Places `piece` with its centre at `point` (snapped) and selects it; false when the
    // level has no room for it.
    bool Place(const Piece& piece, glm::vec2 point);
    // Dragging the selected piece: grabbed at `point`, moved so the grabbed spot follows
    // the pointer (its centre snapped), released. One undo takes the whole drag back.
    void BeginMove(glm::vec2 point);
    void MoveTo(glm::vec2 point);
    void EndMove() { moving_.reset(); }
    [[nodiscard]] bool moving() const { return moving_.has_value(); }
    // Turns the selected piece clockwise, as the board is seen from above, by `degrees`
    // (its heading; a ring, its starting angle), landing on a snap step.
    void Rotate(float degrees);
    // The grip that turns the selected piece: this far out along its heading (a ring:
    // towards its first obstacle). Nothing without a selection.
    static constexpr float HandleReach = 0.9F;
    [[nodiscard]] std::optional<glm::vec2> TurnHandle() const;
    // Turns the selected piece so that its grip points at `point` (snapped), running
    // together with the other turns of `gesture`.
    void TurnTowards(glm::vec2 point, LayoutDocument::Gesture gesture);
    // Sizes the selected piece by `factor`: a band's or fan's scale across and along, a
    // ring's radius; walls and obstacles keep the game's fixed size.
    void Scale(float factor);
    // Replaces the selected piece (the property panel's edits), running together with
    // the other edits of `gesture`.
    void Edit(const Piece& piece, LayoutDocument::Gesture gesture = 0);
    void DeleteSelected();
    bool DuplicateSelected();
    void Undo();
    void Redo();

    // The game's findings on the layout as it now is.
    [[nodiscard]] const std::vector<LayoutValidation::Finding>& findings() const;
    [[nodiscard]] bool hasProblems() const;
    // The name findings give the layout: its file, or "new level" when it has none.
    [[nodiscard]] std::string name() const;

  private:
    struct Move {
        glm::vec2 grabOffset;  // from the grabbed point to the piece's centre
        LayoutDocument::Gesture gesture;
    };

    LayoutDocument document_;
    SnapGrid snap_;
    std::filesystem::path file_;
    std::optional<PieceRef> selection_;
    std::optional<Move> moving_;
    // Checked again only when the layout or its name has changed.
    mutable std::vector<LayoutValidation::Finding> findings_;
    mutable std::optional<std::uint64_t> checkedRevision_;
};
