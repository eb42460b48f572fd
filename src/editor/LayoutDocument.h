#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "editor/EditCommand.h"
#include "editor/Layout.h"

// The layout being edited and its history. Every edit goes through a command kept for
// undo; a new edit drops what could have been redone. The edits of one gesture (a drag,
// a slider held down) run together into one command, so one undo takes the whole gesture
// back. Pieces are kept within the loader's bounds, and the layout within the pieces a
// level may hold.
class LayoutDocument {
  public:
    // Names the edits that run together; 0 stands alone.
    using Gesture = std::uint64_t;

    explicit LayoutDocument(Layout layout = {}) : layout_(std::move(layout)), saved_(layout_) {}

    [[nodiscard]] const Layout& layout() const { return layout_; }
    // Rises with every change of the layout, undo and redo included.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }
    // Whether the layout differs from the one last saved (or opened).
    [[nodiscard]] bool modified() const { return layout_ != saved_; }
    void MarkSaved() { saved_ = layout_; }

    // Puts the piece at the end of its list; nothing when the level could not hold it.
    std::optional<PieceRef> Add(const Piece& piece);
    // A copy of the piece at `ref`, moved by `offset`, at the end of its list; nothing
    // when the level could not hold it.
    std::optional<PieceRef> Duplicate(PieceRef ref, glm::vec3 offset);
    void Remove(PieceRef ref);
    // Replaces the piece at `ref` with `piece` (of its kind), kept within bounds; a
    // ring's obstacles beyond the pieces a level may hold are left off.
    void Change(PieceRef ref, const Piece& piece, Gesture gesture = 0);
    // A new name for the edits of one gesture.
    [[nodiscard]] Gesture BeginGesture() { return ++lastGesture_; }

    [[nodiscard]] bool canUndo() const { return !done_.empty(); }
    [[nodiscard]] bool canRedo() const { return !undone_.empty(); }
    // Each answers the piece the command concerned, where it now is (nothing when the
    // piece is gone), or nothing when there was nothing to undo or redo.
    std::optional<PieceRef> Undo();
    std::optional<PieceRef> Redo();

    // Whether the level could hold `piece` besides what it holds.
    [[nodiscard]] bool Fits(const Piece& piece) const;

  private:
    void Do(EditCommand command, Gesture gesture);
    // Applies an undo's inverse or a redo; answers where the piece now is.
    std::optional<PieceRef> Replay(const EditCommand& command);

    Layout layout_;
    Layout saved_;
    std::vector<EditCommand> done_;
    std::vector<EditCommand> undone_;
    std::uint64_t revision_ = 0;
    Gesture lastGesture_ = 0;
    Gesture openGesture_ = 0;  // the gesture of the last command done, while it may grow
};
