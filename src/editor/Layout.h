#pragma once

#include <cstddef>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "config/ILevelConfig.h"
#include "config/ScriptableLevelConfig.h"

// The kinds of piece a layout holds, in the order its file lists them.
enum class PieceKind : std::size_t { Obstacle, Fan, Band, Wall, Circle };
inline constexpr std::size_t PieceKindCount = 5;

// One piece of any kind; the alternative's index is its PieceKind.
using Piece = std::variant<Obstacles, Fan, Band, Wall, Circle>;

// A piece by its place in the layout: its kind's list and its index there.
struct PieceRef {
    PieceKind kind = PieceKind::Obstacle;
    std::size_t index = 0;

    bool operator==(const PieceRef&) const = default;
};

// A level layout as the editor holds it: the five lists of a level file, each freely
// editable. Converts to and from the game's own level configuration.
struct Layout {
    std::vector<Obstacles> obstacles;
    std::vector<Fan> fans;
    std::vector<Band> bands;
    std::vector<Wall> walls;
    std::vector<Circle> circles;

    bool operator==(const Layout&) const = default;

    [[nodiscard]] static Layout From(const ILevelConfig& level);
    [[nodiscard]] ScriptableLevelConfig ToLevelConfig() const;

    // Pieces of one kind, and of all kinds (circles count once, without their obstacles).
    [[nodiscard]] std::size_t Count(PieceKind kind) const;
    [[nodiscard]] std::size_t Count() const;
    // What the game puts on the board: every piece and every circle obstacle.
    [[nodiscard]] std::size_t BoardPieceCount() const;
    [[nodiscard]] bool Holds(PieceRef ref) const { return ref.index < Count(ref.kind); }

    // The piece at `ref`, which must be held.
    [[nodiscard]] Piece At(PieceRef ref) const;
    // Replaces the piece at `ref` (held) with `piece` of the same kind.
    void Replace(PieceRef ref, const Piece& piece);
    // Puts `piece` at `index` of its kind's list (at most its length); answers where it went.
    PieceRef Insert(std::size_t index, const Piece& piece);
    // Removes the piece at `ref`, which must be held.
    void Erase(PieceRef ref);
};

[[nodiscard]] constexpr PieceKind KindOf(const Piece& piece) {
    return static_cast<PieceKind>(piece.index());
}

// Where a piece stands on the board, across and along it (x, z).
[[nodiscard]] inline glm::vec2 PieceCentre(const Piece& piece) {
    return std::visit([](const auto& record) { return glm::vec2(record.Position.x, record.Position.z); },
                      piece);
}
