/*
 * Converts the five piece lists to and from the game's level configuration and edits them through
 * references made of a kind and an index. Two helpers find the right list: one by the record's
 * static type, for code that visits a Piece, the other by a runtime kind, for code that has only a
 * reference. Since the lists are plain vectors, a reference names a place and not a lasting piece.
 */
#include "editor/Layout.h"

#include "engine/platform/Contract.h"

namespace {

// The list of `layout` that holds pieces of the kind of `Record`.
template <typename Record, typename L>
auto& ListOf(L& layout) {
    if constexpr (std::is_same_v<Record, Obstacles>) {
        return layout.obstacles;
    } else if constexpr (std::is_same_v<Record, Fan>) {
        return layout.fans;
    } else if constexpr (std::is_same_v<Record, Band>) {
        return layout.bands;
    } else if constexpr (std::is_same_v<Record, Wall>) {
        return layout.walls;
    } else {
        // Checked at compile time, so a record type without a branch above fails to build instead
        // of landing among the circles.
        static_assert(std::is_same_v<Record, Circle>);
        return layout.circles;
    }
}

// Calls visit(list) with the list of `kind`.
template <typename L, typename Visit>
decltype(auto) WithList(L& layout, PieceKind kind, Visit visit) {
    switch (kind) {
        case PieceKind::Obstacle:
            return visit(layout.obstacles);
        case PieceKind::Fan:
            return visit(layout.fans);
        case PieceKind::Band:
            return visit(layout.bands);
        case PieceKind::Wall:
            return visit(layout.walls);
        case PieceKind::Circle:
            break;
    }
    return visit(layout.circles);
}

}  // namespace

Layout Layout::From(const ILevelConfig& level) {
    return {level.ObstacleList(), level.FanList(), level.BandList(), level.WallList(), level.CircleList()};
}

ScriptableLevelConfig Layout::ToLevelConfig() const {
    ScriptableLevelConfig level;
    level.ObstacleList(obstacles);
    level.FanList(fans);
    level.BandList(bands);
    level.WallList(walls);
    level.CircleList(circles);
    return level;
}

std::size_t Layout::Count(PieceKind kind) const {
    return WithList(*this, kind, [](const auto& list) { return list.size(); });
}

std::size_t Layout::Count() const {
    return obstacles.size() + fans.size() + bands.size() + walls.size() + circles.size();
}

std::size_t Layout::BoardPieceCount() const {
    std::size_t count = Count();
    // Count() already has each circle once, so only its obstacles are added: one wall and one
    // circle of 3 obstacles give 2 + 3 = 5.
    for (const Circle& circle : circles) {
        count += circle.CircleObstacles.size();
    }
    return count;
}

Piece Layout::At(PieceRef ref) const {
    PC_ASSERT(Holds(ref), "a piece is read where the layout holds one");
    return WithList(*this, ref.kind, [&](const auto& list) { return Piece(list[ref.index]); });
}

void Layout::Replace(PieceRef ref, const Piece& piece) {
    PC_ASSERT(Holds(ref) && KindOf(piece) == ref.kind, "a piece is replaced by one of its kind");
    // The record's type picks the list here, and the assertion ties that type to ref.kind, so the
    // index was checked against the same list.
    std::visit([&](const auto& record) { ListOf<std::decay_t<decltype(record)>>(*this)[ref.index] = record; },
               piece);
}

PieceRef Layout::Insert(std::size_t index, const Piece& piece) {
    const PieceKind kind = KindOf(piece);
    PC_ASSERT(index <= Count(kind), "a piece is inserted within its list or at its end");
    std::visit(
        [&](const auto& record) {
            auto& list = ListOf<std::decay_t<decltype(record)>>(*this);
            // An index equal to the length appends; a smaller one moves the later pieces up by
            // one, and references to them shift too.
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), record);
        },
        piece);
    return {kind, index};
}

void Layout::Erase(PieceRef ref) {
    PC_ASSERT(Holds(ref), "a piece is erased where the layout holds one");
    // Later pieces of the kind close the gap: after index 1 is erased, the old index 2 is found at
    // 1.
    WithList(*this, ref.kind,
             [&](auto& list) { list.erase(list.begin() + static_cast<std::ptrdiff_t>(ref.index)); });
}
