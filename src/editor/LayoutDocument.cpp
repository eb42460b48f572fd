/*
 * Turns each edit into a command, applies it to the layout and keeps it on the done stack; undo
 * and redo pass commands between that stack and the undone one. Added and changed pieces are
 * brought within bounds first, so the history holds the values really applied. Commands find their
 * pieces by index, so they have to be undone in the reverse of the order they were done.
 */
#include "editor/LayoutDocument.h"

#include "config/ConfigLoader.h"
#include "editor/PieceBounds.h"
#include "engine/platform/Contract.h"

namespace {

// What a piece puts on the board: itself, and a ring its obstacles too.
std::size_t BoardPieces(const Piece& piece) {
    const auto* circle = std::get_if<Circle>(&piece);
    return 1 + (circle != nullptr ? circle->CircleObstacles.size() : 0);
}

Piece Moved(Piece piece, glm::vec3 offset) {
    std::visit([&](auto& record) { record.Position += offset; }, piece);
    return piece;
}

}  // namespace

bool LayoutDocument::Fits(const Piece& piece) const {
    return layout_.BoardPieceCount() + BoardPieces(piece) <= ConfigLoader::MaxPieces;
}

std::optional<PieceRef> LayoutDocument::Add(const Piece& piece) {
    const Piece bounded = PieceBounds::Bounded(piece);
    if (!Fits(bounded)) {
        return std::nullopt;
    }
    // The current count is the index just past the end, so the insert appends.
    const PieceRef at{KindOf(bounded), layout_.Count(KindOf(bounded))};
    Do(EditCommand::Insert(at, bounded), 0);
    return at;
}

std::optional<PieceRef> LayoutDocument::Duplicate(PieceRef ref, glm::vec3 offset) {
    return Add(Moved(layout_.At(ref), offset));
}

void LayoutDocument::Remove(PieceRef ref) {
    Do(EditCommand::Erase(ref, layout_.At(ref)), 0);
}

void LayoutDocument::Change(PieceRef ref, const Piece& piece, Gesture gesture) {
    PC_ASSERT(KindOf(piece) == ref.kind, "a piece is changed into one of its kind");
    Piece bounded = PieceBounds::Bounded(piece);
    const Piece before = layout_.At(ref);
    // A ring may grow only as far as the level has room.
    if (auto* circle = std::get_if<Circle>(&bounded)) {
        const std::size_t others = layout_.BoardPieceCount() - BoardPieces(before);
        // The ring itself takes one place, hence others + 1, and the min keeps the unsigned
        // subtraction from wrapping. With a limit of 100 and 90 others, 9 obstacles fit.
        const std::size_t room = ConfigLoader::MaxPieces - std::min(others + 1, ConfigLoader::MaxPieces);
        if (circle->CircleObstacles.size() > room) {
            circle->CircleObstacles.resize(room);
        }
    }
    // An edit that changes nothing adds no undo step and leaves the redo history alone.
    if (bounded == before) {
        return;
    }
    Do(EditCommand::Change(ref, before, bounded), gesture);
}

void LayoutDocument::Do(EditCommand command, Gesture gesture) {
    command.Apply(layout_);
    ++revision_;
    undone_.clear();
    // Only the newest command can grow, and only as a change of the same piece under the same
    // nonzero gesture. The layout is already updated here; merging affects the history alone.
    if (gesture != 0 && gesture == openGesture_ && !done_.empty() && done_.back().isChange() &&
        done_.back().at() == command.at()) {
        done_.back().Extend(command);
        return;
    }
    done_.push_back(std::move(command));
    openGesture_ = gesture;
}

std::optional<PieceRef> LayoutDocument::Undo() {
    if (done_.empty()) {
        return std::nullopt;
    }
    // Taken before the next line moves the command away and leaves done_.back() with unspecified
    // contents.
    const EditCommand inverse = done_.back().Inverse();
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    return Replay(inverse);
}

std::optional<PieceRef> LayoutDocument::Redo() {
    if (undone_.empty()) {
        return std::nullopt;
    }
    const EditCommand command = undone_.back();
    done_.push_back(command);
    undone_.pop_back();
    return Replay(command);
}

std::optional<PieceRef> LayoutDocument::Replay(const EditCommand& command) {
    command.Apply(layout_);
    ++revision_;
    // What follows an undo or a redo never runs into the command before it.
    openGesture_ = 0;
    // Undoing an insert replays an erase, so there is no piece left to point at.
    return command.isErase() ? std::nullopt : std::optional<PieceRef>(command.at());
}
