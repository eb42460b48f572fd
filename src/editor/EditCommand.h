#pragma once

#include <optional>

#include "editor/Layout.h"

// One change of a layout that can be undone: a piece put in, taken out, or replaced. It
// keeps the piece as it was and as it becomes, so its inverse is the same change the
// other way round.
class EditCommand {
  public:
    [[nodiscard]] static EditCommand Insert(PieceRef at, Piece piece) { return {at, std::nullopt, piece}; }
    [[nodiscard]] static EditCommand Erase(PieceRef at, Piece piece) { return {at, piece, std::nullopt}; }
    [[nodiscard]] static EditCommand Change(PieceRef at, Piece before, Piece after) {
        return {at, before, after};
    }

    // Applies the change to `layout`, which must hold the piece as it was (or, for an
    // insert, room at its place).
    void Apply(Layout& layout) const;
    [[nodiscard]] EditCommand Inverse() const { return {at_, after_, before_}; }

    // Where the piece is (an erase: where it was).
    [[nodiscard]] PieceRef at() const { return at_; }
    [[nodiscard]] bool isChange() const { return before_ && after_; }
    [[nodiscard]] bool isErase() const { return before_ && !after_; }
    // Makes this change end where `later`, a change of the same piece, ends.
    void Extend(const EditCommand& later);

  private:
    EditCommand(PieceRef at, std::optional<Piece> before, std::optional<Piece> after)
        : at_(at), before_(std::move(before)), after_(std::move(after)) {}

    PieceRef at_;
    std::optional<Piece> before_;
    std::optional<Piece> after_;
};
